#include "forms/basis/dialoge.h"
#include "domain/filewrite.h"
#include "forms/basis/keyboard.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QStandardPaths>
#include <QToolBar>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <QUrl>
#include <QPrinter>
#include <stdexcept>

namespace kavendro {

namespace {
Dialoge* g_dialoge = nullptr;
}

Dialoge& dialoge()
{
    if (!g_dialoge)
        throw std::logic_error("no Dialoge installed");
    return *g_dialoge;
}

void installDialoge(Dialoge* d) { g_dialoge = d; }

bool Dialoge::openLink(QWidget* parent, const QUrl& url)
{
    if (openUrl(url))
        return true;
    if (url.scheme() == QLatin1String("mailto"))
        hinweis(parent, QStringLiteral("Das E-Mail-Programm konnte nicht geöffnet werden."));
    else if (url.isLocalFile())
        hinweis(parent, QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden.").arg(QDir::toNativeSeparators(url.toLocalFile())));
    else
        hinweis(parent, QStringLiteral("Die Adresse %1 konnte nicht geöffnet werden: auf diesem Rechner ist kein "
                                       "Browser eingerichtet.").arg(url.toDisplayString()));
    return false;
}

void Dialoge::preview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint,
                      const QString& pdfName)
{
    QPrintPreviewDialog dlg(&printer, parent ? parent : QApplication::activeWindow());
    dlg.setWindowTitle(QStringLiteral("Vorschau"));
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&paint](QPrinter* p) { paint(p); });
    if (auto* bar = dlg.findChild<QToolBar*>(); bar && !pdfName.isEmpty()) {
        bar->addSeparator();
        QAction* pdf = bar->addAction(QStringLiteral("Als PDF speichern..."));
        pdf->setObjectName(QStringLiteral("actPdf"));
        // Also from the keyboard: the preview's tool bar takes no focus.
        pdf->setShortcut(QKeySequence::Save);
        pdf->setToolTip(QStringLiteral("Speichert die Seiten als PDF-Datei (Strg+S)"));
        QObject::connect(pdf, &QAction::triggered, &dlg,
                         [&dlg, &printer, &paint, pdfName] { pdfSpeichern(&dlg, printer, paint, pdfName); });
    }
    if (auto* bar = dlg.findChild<QToolBar*>())
        tabToToolButtons(bar);
    // Large also where no window manager honours the maximised state.
    if (const QScreen* screen = dlg.screen())
        dlg.resize(screen->availableGeometry().size() * 9 / 10);
    dlg.setWindowState(dlg.windowState() | Qt::WindowMaximized);
    dlg.exec();
}

bool pdfSpeichern(QWidget* parent, const QPrinter& look, const std::function<void(QPrinter*)>& paint,
                  const QString& pdfName)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        dir = QDir::homePath();
    // The name stays a name in that folder, also when an employee's name in it holds a slash or backslash.
    QString name = pdfName;
    name.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));
    QString path = dialoge().saveFile(parent, QStringLiteral("Als PDF speichern"), dir + QLatin1Char('/') + name,
                                      QStringLiteral("PDF-Datei (*.pdf)"));
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".pdf");

    // Painted into a part file beside the target, which takes the target's place once complete.
    PartFile part(path);
    {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(part.path());
        pdf.setPageLayout(look.pageLayout());
        pdf.setDocName(look.docName());
        pdf.setCreator(QStringLiteral("Kavendro"));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        paint(&pdf);
        QApplication::restoreOverrideCursor();
    }
    const QString errors = part.commit([](const QByteArray& tail) { return tail.contains("%%EOF"); });
    if (!errors.isEmpty()) {
        dialoge().message(parent, errors, QStringLiteral("Hinweis"), MsgIcon::Stop);
        return false;
    }
    return true;
}

} // namespace kavendro
