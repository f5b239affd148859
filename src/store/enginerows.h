#pragma once
// Large reads and bulk writes straight through the engine's own interface (sqlite3 or libpq) on
// the connection Qt SQL has opened: each value is taken where the engine keeps it, without a
// QVariant and a UTF-16 copy per value as Qt's drivers make them. The day, month and export reads,
// the whole staff and one employee's days take thousands of rows at once and go this way
// (Database::scan), and so does the demo's loading of millions of rows (Database::insertRows);
// every other read and write goes through Qt SQL.
// Internal to the store.
#include <QByteArrayView>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kavendro::store {

// One result row; valid only inside the callback that receives it.
class EngineRow {
public:
    bool isNull(int column) const;
    qint64 integer(int column) const;      // 0 for NULL
    double real(int column) const;         // 0 for NULL
    QByteArrayView utf8(int column) const; // empty for NULL
    QString text(int column) const { return QString::fromUtf8(utf8(column)); }
    QDate date(int column) const;          // ISO yyyy-mm-dd; invalid for NULL

private:
    friend class EngineStatements;
    void* lite_ = nullptr;         // sqlite3_stmt
    const void* pg_ = nullptr;     // PGresult
    int row_ = 0;
    // The last date read: rows often come by date, and many in a row share it.
    mutable char lastDate_[10] = {};
    mutable QDate lastDateValue_;
};

// Texts that repeat over many rows (reasons, user names), each made once per read.
class TextPool {
public:
    const QString& operator()(QByteArrayView utf8)
    {
        static const QString empty = QStringLiteral("");
        if (utf8.isEmpty())
            return empty;
        const std::string_view key(utf8.data(), size_t(utf8.size()));
        auto it = texts_.find(key);
        if (it == texts_.end())
            it = texts_.emplace(std::string(key), QString::fromUtf8(utf8)).first;
        return it->second;
    }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> texts_;
};

// The statements of one connection's large reads and writes (SQLite keeps them all prepared,
// PostgreSQL its writes). Made on the connection Qt has opened; must go before that connection
// closes.
class EngineStatements {
public:
    explicit EngineStatements(const QSqlDatabase& db);
    ~EngineStatements();
    EngineStatements(const EngineStatements&) = delete;
    EngineStatements& operator=(const EngineStatements&) = delete;

    // False when the driver does not hand out the engine's own connection.
    bool usable() const;
    // Runs the statement ('?' placeholders; numbers, texts, NULL) and calls row(), when given,
    // for each row. A failure comes back as the error the Qt driver would report (native code,
    // driver text); rows delivered before it stay delivered. What row() throws passes through.
    QSqlError run(const QString& sql, std::span<const QVariant> binds,
                  const std::function<void(const EngineRow&)>& row, bool* delivered);
    // Runs a write as run() does, without rows back; on PostgreSQL through a statement prepared
    // on its first use and kept (a write's plan does not hang on its values, as a read's may).
    QSqlError write(const QString& sql, std::span<const QVariant> binds);
    // PostgreSQL: adds the rows to `table` in one COPY, each row holding the values of `columns`
    // in that order, bound as run() binds them. A failure comes back as run()'s do; the rows
    // sent before it are undone with the statement.
    QSqlError copyIn(const QString& table, const QStringList& columns, const QList<QVariantList>& rows);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace kavendro::store
