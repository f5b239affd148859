/*
 * Shows at most one planner widget over a background that paints the logo, and keeps a clock in
 * the status bar. A planner handed in joins the background's layout and belongs to the window
 * until it is replaced or closed. A close event first runs the onClose callback, if set, and is
 * then accepted.
 */
#include "app/mainwindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace kavendro {

class MainWindow::Background : public QWidget {
public:
    using QWidget::QWidget;
    QPixmap logo;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (logo.isNull())
            return;
        QPainter p(this);
        p.drawPixmap(0, 0, logo);
    }
};

MainWindow::MainWindow()
{
    setObjectName(QStringLiteral("KavendroMain"));
    background_ = new Background(this);
    auto* layout = new QVBoxLayout(background_);
    layout->setContentsMargins(0, 0, 0, 0);
    setCentralWidget(background_);

    clock_ = new QLabel(this);
    clock_->setObjectName(QStringLiteral("clock"));
    statusBar()->addPermanentWidget(clock_);
    auto* tick = new QTimer(this);
    auto update = [this] { clock_->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))); };
    connect(tick, &QTimer::timeout, this, update);
    // Fills the label at once; the first timeout comes only after a second.
    update();
    tick->start(1000);
    statusBar()->clearMessage();
}

void MainWindow::setLogo(const QPixmap& logo)
{
    background_->logo = logo;
    background_->update();
}

void MainWindow::setPlaner(QWidget* planer)
{
    closePlaner();
    planer_ = planer;
    if (planer_) {
        planer_->setParent(background_);
        planer_->setWindowFlags(Qt::Widget);
        background_->layout()->addWidget(planer_);
        // Reparenting hides a widget, so it has to be shown again.
        planer_->show();
    }
}

void MainWindow::closePlaner()
{
    if (!planer_)
        return;
    planer_->close();
    // Deleting the widget also takes it out of the layout.
    delete planer_;
    planer_ = nullptr;
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    if (onClose)
        onClose();
    e->accept();
}

} // namespace kavendro
