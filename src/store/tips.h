#pragma once
// The tips table: its own SQLite file (tips.db) in the start directory, read in stored order.
#include <QList>
#include <QString>
#include <memory>

namespace kavendro::store {

struct TipRow {
    qint64 id = 0;
    int TipNr = 0;
    QString TipMemo;
    bool TipsShow = false;
};

class Tips {
public:
    explicit Tips(const QString& file);   // throws Error when the file is no database
    ~Tips();
    QList<TipRow> all() const;
    void setShown(qint64 id);             // moves the mark to this row
    void add(const TipRow& row);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace kavendro::store
