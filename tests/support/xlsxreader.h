#pragma once
// Reads back a workbook written by the program (the first sheet): cell values, their fill
// colours, the cell comments and the sheet's raw XML, through the system's unzip.
#include <QHash>
#include <QString>

namespace kavendro::test {

// The unzipped text of one member of a zip file; empty when it cannot be read.
QString unzip(const QString& zip, const QString& member);

struct XlsxCell {
    QString value;      // shared string resolved, or the number as written
    bool number = false;
    QString fill;       // fill colour "RRGGBB", empty without fill
    QString format;     // the number format's code ("0%"), empty for the general format
};

class XlsxReader {
public:
    explicit XlsxReader(const QString& path);

    bool ok() const { return ok_; }
    // The unzipped text of one member ("xl/worksheets/sheet1.xml").
    QString member(const QString& name) const;

    QHash<QString, XlsxCell> cells;       // by reference "E3"
    QHash<QString, QString> comments;     // by reference
    QString sheetXml, workbookXml;

    XlsxCell cell(const QString& ref) const { return cells.value(ref); }
    // The fill of a column's default format (the <col> entry), "RRGGBB" or empty.
    QString columnFill(int column) const;

private:
    QString path_;
    bool ok_ = false;
    QList<QString> fills_;          // by xf index
    QList<QString> formats_;        // by xf index
    QHash<int, int> colStyle_;      // 1-based column -> style
};

} // namespace kavendro::test
