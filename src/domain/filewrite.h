#pragma once
// Every file the program writes goes through here. The content goes into a new file beside the
// target first; every write and the final flush to disk are checked, and only a complete file
// takes the target's place, in one step. A write that fails leaves the target as it was and no
// part file behind, and says why in German.
#include <QByteArray>
#include <QString>
#include <functional>

namespace kavendro {

// How much of a file is written: `written` of `total` bytes.
using WriteProgress = std::function<void(qint64 written, qint64 total)>;

// Writes `bytes` as the whole content of `path`. Empty on success, else the German reason
// ("Die Datei … kann nicht geschrieben werden: …"). Where the directory lets only the existing
// file itself be written, the file is rewritten in place, its new size taken before any old byte
// is overwritten, so a full disk still leaves the old content.
// `progress` is told after every few megabytes written into the part file, the last time with all
// of them, before the file is flushed to disk and put in place. What it throws stops the write:
// the part file is removed, the target stays as it was, and the exception passes on. A file
// rewritten in place is not told about (once its old bytes are overwritten it cannot be stopped).
QString writeWholeFile(const QString& path, const QByteArray& bytes, const WriteProgress& progress = {});

// For a library that writes a file by itself: it writes to path(); commit() checks the result,
// flushes it to disk and puts it in the target's place. Without commit() the part file is
// removed again.
class PartFile {
public:
    explicit PartFile(const QString& target);
    ~PartFile();
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    const QString& path() const { return part_; }
    // Empty on success, else the German reason. `complete` checks the written bytes (e.g. that
    // a ZIP file ends with its directory); a failing check fails the commit.
    QString commit(bool (*complete)(const QByteArray& tail) = nullptr);

private:
    QString target_, part_;
    bool done_ = false;
};

// True when the last bytes of a file end a ZIP archive (its end record is written last).
bool zipComplete(const QByteArray& tail);

// The German reason for a failed file operation, from the system's error number.
QString fileErrorText(int systemError);

} // namespace kavendro
