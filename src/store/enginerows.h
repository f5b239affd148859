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
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <vector>

namespace kavendro::store {

// One result row; valid only inside the callback that receives it. A read of thousands of rows
// asks for every value of each: sqlite3's are fetched in place, without a call of their own.
class EngineRow {
public:
    bool isNull(int column) const;
    qint64 integer(int column) const       // 0 for NULL
    {
        return lite_ ? sqlite3_column_int64(lite(), column) : pgInteger(column);
    }
    double real(int column) const          // 0 for NULL
    {
        return lite_ ? sqlite3_column_double(lite(), column) : pgReal(column);
    }
    QByteArrayView utf8(int column) const  // empty for NULL
    {
        if (!lite_)
            return pgUtf8(column);
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(lite(), column));
        return t ? QByteArrayView(t, sqlite3_column_bytes(lite(), column)) : QByteArrayView();
    }
    QString text(int column) const { return QString::fromUtf8(utf8(column)); }
    QDate date(int column) const           // ISO yyyy-mm-dd; invalid for NULL
    {
        // Rows mostly come by date: a run of rows of one day is known by its text at once.
        const QByteArrayView t = utf8(column);
        if (t.size() == 10 && lastDateValue_.isValid() && std::memcmp(t.data(), lastDate_, 10) == 0)
            return lastDateValue_;
        return parseDate(t);
    }

private:
    friend class EngineStatements;
    sqlite3_stmt* lite() const { return static_cast<sqlite3_stmt*>(lite_); }
    qint64 pgInteger(int column) const;
    double pgReal(int column) const;
    QByteArrayView pgUtf8(int column) const;
    QDate parseDate(QByteArrayView t) const;

    void* lite_ = nullptr;         // sqlite3_stmt
    const void* pg_ = nullptr;     // PGresult
    int row_ = 0;
    // The last date read: rows often come by date, and many in a row share it.
    mutable char lastDate_[10] = {};
    mutable QDate lastDateValue_;
};

// Texts that repeat over many rows (reasons, user names, departments), each made once per read.
// A text handed out stays where it is for the pool's life. Its lookup is one open-addressed
// probe, mostly: a read asks it for several texts of every row.
class TextPool {
public:
    const QString& operator()(QByteArrayView utf8)
    {
        static const QString empty = QStringLiteral("");
        if (utf8.isEmpty())
            return empty;
        const quint64 h = hash(utf8);
        if (!slots_.empty())
            for (size_t i = size_t(h) & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
                const Slot& slot = slots_[i];
                if (!slot.entry)
                    break;
                if (slot.hash == h && same(slot.entry->bytes, utf8))
                    return slot.entry->text;
            }
        return add(utf8, h);
    }

private:
    struct Entry {
        quint64 hash;
        std::string bytes;
        QString text;
    };
    static quint64 load8(const char* p)
    {
        quint64 v;
        std::memcpy(&v, p, 8);
        return v;
    }
    static quint64 load4(const char* p)
    {
        quint32 v;
        std::memcpy(&v, p, 4);
        return v;
    }
    static quint64 mix(quint64 h)
    {
        h *= 0xff51afd7ed558ccdULL;
        return h ^ (h >> 32);
    }
    // The texts are short: eight bytes at a time, the last eight (or four) read where they end,
    // overlapping, instead of byte by byte. Never called for the empty text.
    static quint64 hash(QByteArrayView t)
    {
        const char* p = t.data();
        const size_t n = size_t(t.size());
        quint64 h = 0x9e3779b97f4a7c15ULL ^ n;
        if (n >= 8) {
            for (size_t i = 0; i + 8 < n; i += 8)
                h = mix(h ^ load8(p + i));
            return mix(h ^ load8(p + n - 8));
        }
        if (n >= 4)
            return mix(h ^ (load4(p) | load4(p + n - 4) << 32));
        return mix(h ^ (quint64(quint8(p[0])) | quint64(quint8(p[n / 2])) << 8 | quint64(quint8(p[n - 1])) << 16));
    }
    static bool same(const std::string& a, QByteArrayView b)
    {
        const size_t n = a.size();
        if (n != size_t(b.size()))
            return false;
        const char* p = a.data();
        const char* q = b.data();
        if (n > 32)
            return std::memcmp(p, q, n) == 0;
        if (n > 16)
            return load8(p) == load8(q) && load8(p + 8) == load8(q + 8) && load8(p + n - 16) == load8(q + n - 16)
                   && load8(p + n - 8) == load8(q + n - 8);
        if (n >= 8)
            return load8(p) == load8(q) && load8(p + n - 8) == load8(q + n - 8);
        if (n >= 4)
            return load4(p) == load4(q) && load4(p + n - 4) == load4(q + n - 4);
        return std::memcmp(p, q, n) == 0;
    }
    const QString& add(QByteArrayView utf8, quint64 h);

    // A place of the table: the text's hash beside it, so that a probe that misses does not
    // look at the text.
    struct Slot {
        quint64 hash = 0;
        const Entry* entry = nullptr;
    };
    std::deque<Entry> entries_;   // a deque: what was handed out does not move
    std::vector<Slot> slots_;     // a power of two long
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
