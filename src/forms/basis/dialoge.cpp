#include "forms/basis/dialoge.h"
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QScreen>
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

void Dialoge::preview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint)
{
    QPrintPreviewDialog dlg(&printer, parent ? parent : QApplication::activeWindow());
    dlg.setWindowTitle(QStringLiteral("Vorschau"));
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&paint](QPrinter* p) { paint(p); });
    // Large also where no window manager honours the maximised state.
    if (const QScreen* screen = dlg.screen())
        dlg.resize(screen->availableGeometry().size() * 9 / 10);
    dlg.setWindowState(dlg.windowState() | Qt::WindowMaximized);
    dlg.exec();
}

} // namespace kavendro
