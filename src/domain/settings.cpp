#include "domain/settings.h"
#include "domain/filewrite.h"
#include "domain/programstate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QStringDecoder>
#include <QStringEncoder>
#include <limits>

namespace kavendro {

namespace {

constexpr int MaxValue = 999;   // the profile functions' buffer of 1000 characters

// Windows-1252 through Qt's codecs; the five codes it leaves unused map to themselves.
QString fromCp1252(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1252");
    return decoder.decode(bytes);
}

// Encodes to Windows-1252; false when a character has no code there.
bool toCp1252(const QString& text, QByteArray& out)
{
    QStringEncoder encoder("windows-1252");
    out = encoder.encode(text);
    return !encoder.hasError();
}

// A settings file in memory: its lines and the form it is written back in.
struct IniText {
    QStringList lines;
    bool crlf = false;
    bool utf8 = true;
    bool bom = false;
};

IniText decode(const QByteArray& raw)
{
    IniText t;
    QByteArray bytes = raw;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        t.bom = true;
        bytes.remove(0, 3);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        t.utf8 = false;
        t.bom = false;
        text = fromCp1252(bytes);
    }
    t.crlf = text.contains(QLatin1String("\r\n"));
    t.lines = text.split(QLatin1Char('\n'));
    for (QString& l : t.lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // The last line break does not open another line.
    if (!t.lines.isEmpty() && t.lines.last().isEmpty())
        t.lines.removeLast();
    return t;
}

QByteArray encode(const IniText& t)
{
    const QString eol = t.crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text;
    for (const QString& l : t.lines)
        text += l + eol;
    if (!t.utf8) {
        QByteArray out;
        if (toCp1252(text, out))
            return out;
        // A character Windows-1252 cannot hold: keep it rather than lose it; UTF-8 reads back.
    }
    QByteArray out = text.toUtf8();
    if (t.bom)
        out.prepend("\xEF\xBB\xBF");
    return out;
}

// "[Name]" → "Name"; empty when the line opens no section.
bool sectionOf(const QString& line, QString& name)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
    return true;
}

// "Key = Value" → key and value, both trimmed; false for lines without '=' and comments.
bool keyOf(const QString& line, QString& key, QString* value = nullptr)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char(';')))
        return false;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return false;
    key = t.left(eq).trimmed();
    if (value) {
        QString v = t.mid(eq + 1).trimmed();
        // The profile functions drop one pair of enclosing quotes.
        if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\''))
            && v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        *value = v;
    }
    return !key.isEmpty();
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Line range [begin, end) of the first section named `section`; begin = -1 when missing.
void findSection(const QStringList& lines, const QString& section, int& begin, int& end)
{
    begin = -1;
    end = int(lines.size());
    QString name;
    for (int i = 0; i < lines.size(); ++i) {
        if (!sectionOf(lines[i], name))
            continue;
        if (begin >= 0) {
            end = i;
            return;
        }
        if (same(name, section))
            begin = i + 1;
    }
}

QString startDirectory()
{
    QString dir = state().startDir;
    if (dir.trimmed().isEmpty())
        dir = QDir::currentPath();
    return dir;
}

QString resolveFile(const QString& file)
{
    if (!file.contains(QLatin1Char('\\')) && !file.contains(QLatin1Char('/')))
        return QDir(startDirectory()).filePath(file.trimmed());
    return slashed(file.trimmed());
}

bool readFile(const QString& path, QByteArray& out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    out = f.readAll();
    return f.error() == QFileDevice::NoError;
}

QString readValue(const QString& path, const QString& section, const QString& key)
{
    QByteArray raw;
    if (!readFile(path, raw))
        return {};
    const IniText t = decode(raw);
    int begin, end;
    findSection(t.lines, section, begin, end);
    if (begin < 0)
        return {};
    QString k, v;
    for (int i = begin; i < end; ++i)
        if (keyOf(t.lines[i], k, &v) && same(k, key))
            return v.left(MaxValue);
    return {};
}

// Empty on success, else the German reason.
QString writeValue(const QString& path, const QString& section, const QString& key, QString value)
{
    IniText t;      // a new file: UTF-8 with LF
    if (QFileInfo::exists(path)) {
        QByteArray raw;
        if (!readFile(path, raw))   // never replace a file we could not read
            return QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(QDir::toNativeSeparators(path));
        t = decode(raw);
    }
    // One value is one line: a line break in it would open a line of its own.
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString line = key.trimmed() + QLatin1Char('=') + value;

    int begin, end;
    findSection(t.lines, section, begin, end);
    if (begin < 0) {
        t.lines << QLatin1Char('[') + section.trimmed() + QLatin1Char(']') << line;
    } else {
        int at = -1;
        QString k;
        for (int i = begin; i < end && at < 0; ++i)
            if (keyOf(t.lines[i], k) && same(k, key))
                at = i;
        if (at >= 0) {
            t.lines[at] = line;
        } else {
            // After the section's last non-blank line, before the blank lines that part it.
            int insert = end;
            while (insert > begin && t.lines[insert - 1].trimmed().isEmpty())
                --insert;
            t.lines.insert(insert, line);
        }
    }

    // A write that fails (a full disk) leaves the file as it was.
    return writeWholeFile(path, encode(t));
}

} // namespace

QString HandleIni(const QString& section, const QString& key, const QString& file, IniAction action,
                  const QString& value)
{
    if (section.trimmed().isEmpty() || key.trimmed().isEmpty() || file.trimmed().isEmpty())
        return {};
    const QString path = resolveFile(file);
    switch (action) {
    case IniAction::Read:
        return readValue(path, section.trimmed(), key.trimmed());
    case IniAction::Write:
        return writeValue(path, section.trimmed(), key.trimmed(), value).isEmpty() ? QStringLiteral("1") : QString();
    }
    return {};
}

QString iniRead(const QString& file, const QString& section, const QString& key)
{
    return HandleIni(section, key, file, IniAction::Read);
}

bool iniWrite(const QString& file, const QString& section, const QString& key, const QString& value)
{
    return !HandleIni(section, key, file, IniAction::Write, value).isEmpty();
}

QString iniWriteError(const QString& file, const QString& section, const QString& key, const QString& value)
{
    if (section.trimmed().isEmpty() || key.trimmed().isEmpty() || file.trimmed().isEmpty())
        return QStringLiteral("Es ist keine Einstellungsdatei angegeben.");
    return writeValue(resolveFile(file), section.trimmed(), key.trimmed(), value);
}

int iniNumber(const QString& value)
{
    const QString t = value.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        negative = t[i++] == QLatin1Char('-');
    qint64 n = 0;
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 0x80; ++i) {
        n = n * 10 + (t[i].unicode() - '0');
        if (n > std::numeric_limits<int>::max())
            return 0;   // no sensible setting; counts as no number
    }
    return int(negative ? -n : n);
}

QString wintempdir()
{
    QString dir = QDir::tempPath();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

QString winsysdir()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir::cleanPath(base + QStringLiteral("/Kavendro"));
}

QString userSettingsDir(const QString& userPfad)
{
    QString dir;
    if (!userPfad.trimmed().isEmpty()) {
        dir = settingsPath(userPfad, startDirectory());
    } else {
        dir = winsysdir();
        QDir().mkpath(dir);   // the configuration directory may not exist yet
    }
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');

    QFile probe(dir + QStringLiteral("Check.txt"));
    if (probe.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        probe.close();
        return dir;
    }
    return privateTempDir();
}

QString privateTempDir()
{
    // A fixed name in the shared temporary directory could be planted by another local user: the
    // directory is used only when it is a real directory, ours, and closed to everybody else.
    constexpr auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    user.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")));
    const QString dir = QDir(QDir::tempPath()).filePath(QStringLiteral("kavendro-") + user);
    QDir().mkdir(dir, ownerOnly);
    const QFileInfo info(dir);
    QFile probe(dir + QStringLiteral("/Check.txt"));
    const bool ours = !info.isSymLink() && info.isDir() && probe.open(QIODevice::WriteOnly | QIODevice::Truncate)
                      && QFileInfo(probe.fileName()).ownerId() == info.ownerId()
                      && (info.permissions() & 0x0077).toInt() == 0;   // nothing for group and others
    probe.close();
    if (ours)
        return dir + QLatin1Char('/');
    // Someone else's: a fresh directory of our own instead (made with owner-only rights).
    QTemporaryDir fresh(QDir(QDir::tempPath()).filePath(QStringLiteral("kavendro-XXXXXX")));
    fresh.setAutoRemove(false);
    return fresh.isValid() ? fresh.path() + QLatin1Char('/') : wintempdir();
}

QString slashed(const QString& path) { return QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')); }

QString settingsPath(const QString& value, const QString& base)
{
    QString path = slashed(value.trimmed());
    if (path.isEmpty())
        return path;
    const bool dirLike = path.endsWith(QLatin1Char('/'));
    if (QDir::isRelativePath(path)) {
        QString b = slashed(base);
        if (!b.isEmpty() && !b.endsWith(QLatin1Char('/')))
            b += QLatin1Char('/');
        path = b + path;
    }
    path = QDir::cleanPath(path);
    if (dirLike && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

} // namespace kavendro
