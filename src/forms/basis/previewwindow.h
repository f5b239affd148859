#pragma once
// The screen preview of printed pages ("Vorschau"): the pages one below the other, each painted
// when it comes into view, so that a report of thousands of pages opens at once. A tool bar pages
// through them (first, previous, the page number, next, last), zooms (page width, whole page (as
// it opens), in, out), turns the paper (portrait, landscape), prints through the printer dialog and saves the
// pages as a PDF file. Everything also from the keyboard: Page Up/Down, Ctrl+Home/End, Ctrl+Plus/
// Minus, Ctrl+P, Ctrl+S, Esc.
#include "forms/basis/dialoge.h"

#include <QDialog>

class QAction;
class QLabel;
class QPrinter;
class QSpinBox;
class QToolBar;

namespace kavendro {

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    // Shows `pages` laid out on `printer`, whose page layout the orientation buttons change;
    // with a `pdfName` it offers "Als PDF speichern..." under that name.
    PreviewWindow(QWidget* parent, QPrinter& printer, const PreviewPages& pages, const QString& pdfName);
    ~PreviewWindow() override;

    int pageCount() const;
    int currentPage() const;   // from 0

private:
    class PageView;
    QToolBar* buildToolBar(const QString& pdfName);
    void relayout();
    void showPosition();
    void print();

    QPrinter& printer_;
    PreviewPages pages_;
    PageView* view_ = nullptr;
    QSpinBox* pageNumber_ = nullptr;
    QLabel* pageTotal_ = nullptr;
    QLabel* zoomShown_ = nullptr;
    QAction* fitWidth_ = nullptr;
    QAction* fitPage_ = nullptr;
    QAction* portrait_ = nullptr;
    QAction* landscape_ = nullptr;
};

} // namespace kavendro
