/*
 * Takes the native sqlite3 or libpq handle from the driver of an open Qt connection and runs SQL
 * on it, passing result rows to a callback as an EngineRow. EngineStatements chooses the engine by
 * which handle it found; both paths bind a null QString as empty text and other nulls as NULL. An
 * EngineRow reads straight from the current statement or result, so its views die with the row or
 * result. SQLite statements stay prepared in a map until the destructor; PostgreSQL keeps its
 * writes prepared under generated names. Bulk loading goes through COPY, with values escaped into
 * text by the same null rules.
 */
#include "store/enginerows.h"

#include <QSqlDriver>
#include <QVariant>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <libpq-fe.h>
#include <map>
#include <sqlite3.h>
#include <vector>

namespace kavendro::store {

namespace {

sqlite3_stmt* stmt(void* p) { return static_cast<sqlite3_stmt*>(p); }
const PGresult* result(const void* p) { return static_cast<const PGresult*>(p); }

// A bound value as text for libpq or sqlite3: numbers in C form, dates as ISO text.
QByteArray boundText(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return QByteArray::number(int(v.toBool()));
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate).toUtf8();
    // Seventeen significant digits bring a double back exactly when the engine parses the text.
    if (v.typeId() == QMetaType::Double)
        return QByteArray::number(v.toDouble(), 'g', 17);
    return v.toString().toUtf8();
}

// Double is left out because its callers treat it separately: SQLite binds it as a real, COPY
// writes it through boundText().
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// '?' placeholders as libpq numbers them ($1, $2, ...), outside quoted literals.
QByteArray numbered(const QString& sql)
{
    QByteArray out;
    const QByteArray in = sql.toUtf8();
    out.reserve(in.size() + 16);
    int n = 0;
    bool quoted = false;
    for (const char c : in) {
        if (c == '\'')
            quoted = !quoted;
        if (c == '?' && !quoted)
            out += '$' + QByteArray::number(++n);
        else
            out += c;
    }
    return out;
}

// QDate(y, m, d) for a year of four digits, without the calendar lookups of Qt's own: its
// Julian day counted straight from the parts (the Gregorian calendar, as Qt's). Invalid for a
// month or day the year does not have, and for the year 0, which Qt's calendar does not have.
QDate gregorianDate(int y, int m, int d)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || m < 1 || m > 12 || d < 1)
        return {};
    const bool leap = y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
    // The bool adds one day for February of a leap year: 29 February passes in 2024 (28 + 1) and
    // fails in 2023 (28 + 0).
    if (d > days[m - 1] + (m == 2 && leap))
        return {};
    // Days since 1 March of the year 0, in eras of 400 years (146097 days each).
    const int year = y - (m <= 2);
    // Years start in March here, so the leap day falls at the end of a year and needs no case of
    // its own. For 2024-03-01, era is 5 and ofEra 24; ofYear is 0, ofEraDays is 8760 + 6 - 0 + 0 =
    // 8766, and the sum 730485 + 8766 + 1721120 gives Julian day 2460371.
    const int era = year / 400, ofEra = year % 400;
    // Counts days since 1 March: 153 days span five months from March, and the integer division
    // spreads the 30s and 31s. April gives (153 + 2) / 5 = 31, January (month 10) gives 306.
    const int ofYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int ofEraDays = ofEra * 365 + ofEra / 4 - ofEra / 100 + ofYear;
    // 1 March of the year 0 is the Julian day 1721120.
    return QDate::fromJulianDay(qint64(era) * 146097 + ofEraDays + 1721120);
}

} // namespace

// Ask this before reading the value as another type: SQLite leaves the column type undefined after
// a conversion.
bool EngineRow::isNull(int c) const
{
    if (lite_)
        return sqlite3_column_type(stmt(lite_), c) == SQLITE_NULL;
    return PQgetisnull(result(pg_), row_, c) != 0;
}

qint64 EngineRow::pgInteger(int c) const
{
    const QByteArrayView t = pgUtf8(c);
    qint64 v = 0;
    // The integer parse stops at the first character it can't use, so "12.75" already yields 12
    // here. The empty view of a NULL fails both parses and leaves 0.
    if (std::from_chars(t.data(), t.data() + t.size(), v).ec != std::errc()) {
        // A number with places (a NUMERIC column): its whole part.
        double d = 0;
        std::from_chars(t.data(), t.data() + t.size(), d);
        v = qint64(d);
    }
    return v;
}

// A NULL arrives as an empty view; the parse fails and v keeps its 0.
double EngineRow::pgReal(int c) const
{
    const QByteArrayView t = pgUtf8(c);
    double v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);   // never the locale's decimal comma
    return v;
}

// The view points into the PGresult, which runPg() clears on return, so a callback that keeps the
// text must copy it.
QByteArrayView EngineRow::pgUtf8(int c) const
{
    if (PQgetisnull(result(pg_), row_, c))
        return {};
    return QByteArrayView(PQgetvalue(result(pg_), row_, c), PQgetlength(result(pg_), row_, c));
}

QDate EngineRow::parseDate(QByteArrayView t) const
{
    if (t.size() < 10)
        return {};
    const auto digits = [&t](int from, int n) {
        int v = 0;
        for (int i = from; i < from + n; ++i) {
            const char ch = t[i];
            if (ch < '0' || ch > '9')
                return -1;
            v = v * 10 + (ch - '0');
        }
        return v;
    };
    const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
    // A text not shaped dddd-dd-dd at its start goes to Qt's slower parser. A longer text with a
    // fitting start, such as a timestamp, gives the date of its first ten characters.
    if (y < 0 || m < 0 || d < 0 || t[4] != '-' || t[7] != '-')
        return QDate::fromString(QString::fromUtf8(t), Qt::ISODate);
    const QDate date = gregorianDate(y, m, d);
    // Remembered for the shortcut in date(), which compares exactly ten characters. An invalid
    // date may be stored too; date() checks validity first, so it is simply parsed again.
    if (t.size() == 10) {
        std::memcpy(lastDate_, t.data(), 10);
        lastDateValue_ = date;
    }
    return date;
}

// Called after the lookup has missed, so the text is not yet in the pool. Nothing is ever removed,
// which is why an empty slot can end a probe.
const QString& TextPool::add(QByteArrayView utf8, quint64 h)
{
    // Linear probing from the hash's low bits. The mask replaces a modulo and wraps at the end,
    // which requires a power-of-two table; at least one slot must be free or the loop would not
    // end.
    const auto place = [this](const Entry& e) {
        size_t i = size_t(e.hash) & (slots_.size() - 1);
        while (slots_[i].entry)
            i = (i + 1) & (slots_.size() - 1);
        slots_[i] = {e.hash, &e};
    };
    // At most half the places taken, so that a probe ends soon.
    if ((entries_.size() + 1) * 2 > slots_.size()) {
        // The first text makes 64 slots. The 33rd finds (32 + 1) * 2 = 66 > 64 and doubles them to
        // 128; the entries stay put in the deque and are placed again by their stored hashes.
        slots_.assign(std::max<size_t>(64, slots_.size() * 2), Slot());
        for (const Entry& e : entries_)
            place(e);
    }
    const Entry& e = entries_.emplace_back(Entry{h, std::string(utf8.data(), size_t(utf8.size())), QString::fromUtf8(utf8)});
    place(e);
    return e.text;
}

struct EngineStatements::Impl {
    sqlite3* lite = nullptr;
    PGconn* pg = nullptr;
    struct Prepared {
        sqlite3_stmt* st = nullptr;
        // True while a run steps through st, including the time spent in its row callback.
        bool busy = false;
    };
    std::map<QString, Prepared> statements;

    QSqlError liteError(int code) const
    {
        // sqlite3_errmsg() describes the connection's latest call, so this must run before another
        // one is made.
        return QSqlError(QStringLiteral("Unable to fetch row"), QString::fromUtf8(sqlite3_errmsg(lite)),
                         QSqlError::StatementError, QString::number(code));
    }

    QSqlError runLite(const QString& sql, std::span<const QVariant> binds,
                      const std::function<void(const EngineRow&)>& row, bool* delivered)
    {
        // A std::map keeps its elements in place, so this reference and the busy pointer below
        // stay valid when row() runs other statements and adds entries.
        Prepared& cached = statements[sql];
        sqlite3_stmt* st = cached.st;
        bool own = false;   // the cached one is in use further up the stack
        // If row() runs the same SQL again, stepping the shared statement would disturb the outer
        // read. The inner run gets a statement of its own, finalized at its end, while the first
        // one prepared for a text is kept.
        if (!st || cached.busy) {
            sqlite3_stmt* fresh = nullptr;
            const QByteArray text = sql.toUtf8();
            const int rc = sqlite3_prepare_v3(lite, text.constData(), int(text.size()),
                                              cached.st ? 0 : SQLITE_PREPARE_PERSISTENT, &fresh, nullptr);
            if (rc != SQLITE_OK) {
                sqlite3_finalize(fresh);
                return liteError(rc);
            }
            if (cached.st)
                own = true;
            else
                cached.st = fresh;
            st = fresh;
        }
        // Reset whatever happens, so that no read stays open and holds the file.
        struct Release {
            sqlite3_stmt* st;
            bool own;
            bool* busy;
            ~Release()
            {
                if (own) {
                    sqlite3_finalize(st);
                } else {
                    sqlite3_reset(st);
                    sqlite3_clear_bindings(st);
                    *busy = false;
                }
            }
        } release{st, own, &cached.busy};
        if (!own)
            cached.busy = true;
        for (int i = 0; i < int(binds.size()); ++i) {
            const QVariant& v = binds[size_t(i)];
            int rc;
            // A null QString becomes empty text, not NULL. The literal outlives the statement, so
            // SQLite need not copy it.
            if (!v.isValid() || v.isNull())
                rc = v.typeId() == QMetaType::QString ? sqlite3_bind_text(st, i + 1, "", 0, SQLITE_STATIC)
                                                     : sqlite3_bind_null(st, i + 1);
            else if (isNumber(v))
                rc = sqlite3_bind_int64(st, i + 1, v.toLongLong());
            else if (v.typeId() == QMetaType::Double)
                rc = sqlite3_bind_double(st, i + 1, v.toDouble());
            else {
                const QByteArray t = boundText(v);
                // SQLITE_TRANSIENT makes SQLite copy the bytes, as t is gone before the first
                // step.
                rc = sqlite3_bind_text(st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
            if (rc != SQLITE_OK)
                return liteError(rc);
        }
        // One object serves all rows, so the date it remembers carries over from row to row.
        EngineRow r;
        r.lite_ = st;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            if (delivered)
                *delivered = true;
            if (row)
                row(r);
        }
        // The error is built before Release resets the statement, and carries the extended code,
        // which tells apart cases the basic code lumps together.
        if (rc != SQLITE_DONE)
            return liteError(sqlite3_extended_errcode(lite));
        return {};
    }

    QSqlError pgError(const PGresult* r) const
    {
        // The SQLSTATE becomes the native error code; without a result it is empty and the
        // connection's message alone explains the failure.
        const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        return QSqlError(QStringLiteral("Unable to create query"), QString::fromUtf8(PQerrorMessage(pg)).trimmed(),
                         PQstatus(pg) == CONNECTION_OK ? QSqlError::StatementError : QSqlError::ConnectionError,
                         QString::fromLatin1(state ? state : ""));
    }

    std::map<QString, std::string> pgPrepared;   // the kept write statements, by text

    QSqlError runPg(const QString& sql, std::span<const QVariant> binds,
                    const std::function<void(const EngineRow&)>& row, bool* delivered, bool prepared = false)
    {
        std::vector<QByteArray> texts;
        std::vector<const char*> values;
        texts.reserve(size_t(binds.size()));
        for (const QVariant& v : binds) {
            const bool null = !v.isValid() || (v.isNull() && v.typeId() != QMetaType::QString);
            texts.push_back(null ? QByteArray() : boundText(v));
            // The pointer refers to the array held in texts, which must live until the statement
            // has been executed. A null pointer is how libpq receives NULL.
            values.push_back(null ? nullptr : texts.back().constData());
        }
        struct Clear {
            PGresult* r;
            ~Clear() { PQclear(r); }
        } res{nullptr};
        if (prepared) {
            auto it = pgPrepared.find(sql);
            if (it == pgPrepared.end()) {
                // Entries are not removed, so the map's size gives a fresh name each time. The
                // entry is added after the server has accepted the statement, so a failed prepare
                // is tried again next time.
                const std::string name = "kavendro_write" + std::to_string(pgPrepared.size());
                const Clear made{PQprepare(pg, name.c_str(), numbered(sql).constData(), 0, nullptr)};
                if (PQresultStatus(made.r) != PGRES_COMMAND_OK)
                    return pgError(made.r);
                it = pgPrepared.emplace(sql, name).first;
            }
            res.r = PQexecPrepared(pg, it->second.c_str(), int(values.size()), values.data(), nullptr, nullptr, 0);
        } else {
            // libpq returns the complete result before the first row is handed out, so row() may
            // use the same connection, and a failed statement delivers no rows.
            res.r = PQexecParams(pg, numbered(sql).constData(), int(values.size()), nullptr, values.data(), nullptr,
                                 nullptr, 0);
        }
        const ExecStatusType status = PQresultStatus(res.r);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
            return pgError(res.r);
        EngineRow r;
        r.pg_ = res.r;
        for (int i = 0, n = PQntuples(res.r); i < n; ++i) {
            r.row_ = i;
            // Set before the callback, so it is true even when row() throws on the first row.
            if (delivered)
                *delivered = true;
            if (row)
                row(r);
        }
        return {};
    }
};

namespace {

// One value in COPY's text form: \N for NULL, numbers in C form, texts with backslash, tab and
// line ends escaped. NULL and the empty text as run() binds them.
void appendCopyValue(QByteArray& out, const QVariant& v)
{
    if (!v.isValid() || (v.isNull() && v.typeId() != QMetaType::QString)) {
        // NULL is the unescaped \N. A text that consists of those two characters has its backslash
        // doubled below and so stays a text; an empty text leaves the field empty.
        out += "\\N";
        return;
    }
    if (isNumber(v) && v.typeId() != QMetaType::Bool) {
        out += QByteArray::number(v.toLongLong());
        return;
    }
    const QByteArray t = boundText(v);
    for (const char c : t) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
}

} // namespace

QSqlError EngineStatements::copyIn(const QString& table, const QStringList& columns, const QList<QVariantList>& rows)
{
    PGconn* pg = d->pg;
    if (!pg)
        return QSqlError(QStringLiteral("Unable to create query"), QStringLiteral("COPY needs a PostgreSQL connection"),
                         QSqlError::StatementError);
    const QByteArray sql = ("COPY " + table + " (" + columns.join(", ") + ") FROM STDIN").toUtf8();
    PGresult* started = PQexec(pg, sql.constData());
    if (PQresultStatus(started) != PGRES_COPY_IN) {
        const QSqlError e = d->pgError(started);
        PQclear(started);
        // A COPY that began anyway in another mode ends here.
        while (PGresult* r = PQgetResult(pg))
            PQclear(r);
        return e;
    }
    PQclear(started);
    // Sent in pieces of about a megabyte.
    constexpr qsizetype Piece = 1 << 20;
    QByteArray buffer;
    buffer.reserve(Piece + 4096);
    bool sent = true;
    for (const QVariantList& row : rows) {
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (c > 0)
                buffer += '\t';
            appendCopyValue(buffer, row[c]);
        }
        buffer += '\n';
        // Tested after a complete row, so a piece can exceed the mark by part of one row.
        if (buffer.size() >= Piece) {
            sent = PQputCopyData(pg, buffer.constData(), int(buffer.size())) == 1;
            buffer.clear();
            if (!sent)
                break;
        }
    }
    if (sent && !buffer.isEmpty())
        sent = PQputCopyData(pg, buffer.constData(), int(buffer.size())) == 1;
    // Needed after a failed send as well, to end the copy state. With a message the server fails
    // the COPY and discards its rows; with null it completes it.
    PQputCopyEnd(pg, sent ? nullptr : "abgebrochen");
    QSqlError e;
    // Results must be read until null before the connection accepts another command. The first
    // error is the one kept.
    while (PGresult* r = PQgetResult(pg)) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK && !e.isValid())
            e = d->pgError(r);
        PQclear(r);
    }
    if (!sent && !e.isValid())
        e = d->pgError(nullptr);
    return e;
}

EngineStatements::EngineStatements(const QSqlDatabase& db) : d(std::make_unique<Impl>())
{
    // The engine's own connection, as the driver hands it out.
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // Leaves both handles null, which usable() reports.
    if (!handle.isValid() || !handle.data())
        return;
    // The variant holds a pointer to the handle, hence the extra dereference. The connection still
    // belongs to Qt and is not closed here.
    if (qstrcmp(handle.typeName(), "sqlite3*") == 0)
        d->lite = *static_cast<sqlite3* const*>(handle.constData());
    else if (qstrcmp(handle.typeName(), "PGconn*") == 0 || qstrcmp(handle.typeName(), "pg_conn*") == 0)
        d->pg = *static_cast<PGconn* const*>(handle.constData());   // the metatype may carry the struct's name
}

EngineStatements::~EngineStatements()
{
    // SQLite won't fully close a connection that still has prepared statements. PostgreSQL's
    // prepared writes end with their session.
    for (auto& [sql, p] : d->statements)
        sqlite3_finalize(p.st);
}

// Check this before run() or write(): both take the PostgreSQL path whenever there is no SQLite
// handle.
bool EngineStatements::usable() const { return d->lite || d->pg; }

QSqlError EngineStatements::write(const QString& sql, std::span<const QVariant> binds)
{
    return d->lite ? d->runLite(sql, binds, {}, nullptr) : d->runPg(sql, binds, {}, nullptr, true);
}

QSqlError EngineStatements::run(const QString& sql, std::span<const QVariant> binds,
                            const std::function<void(const EngineRow&)>& row, bool* delivered)
{
    return d->lite ? d->runLite(sql, binds, row, delivered) : d->runPg(sql, binds, row, delivered);
}

} // namespace kavendro::store
