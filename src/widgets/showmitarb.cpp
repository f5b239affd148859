/*
 * Builds a read-only card for one employee and fills it from the database. The constructor lays
 * out disabled fields, a picture label and a hidden remainder line; FktLoad then writes all of
 * them, so it can be called again for another employee. The loaded picture stays unscaled in
 * pixmap_, and showPicture fits a fresh copy into the label after loading and on each resize, so
 * repeated resizing does not blur it.
 */
#include "widgets/showmitarb.h"
#include "domain/clock.h"
#include "domain/restanspruch.h"
#include "domain/stammdaten.h"
#include "store/mitarb.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace kavendro {

ShowMitarb::ShowMitarb(QWidget* parent) : QWidget(parent)
{
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    auto field = [this] {
        auto* f = new QLineEdit(this);
        f->setEnabled(false);
        f->setStatusTip(QStringLiteral("Name des Mitarbeiters."));
        return f;
    };
    name_ = field();
    department_ = field();
    tel_ = field();
    info_ = new QPlainTextEdit(this);
    info_->setEnabled(false);
    info_->setStatusTip(QStringLiteral("Name des Mitarbeiters."));
    info_->setMaximumHeight(60);
    info_->setAccessibleName(QStringLiteral("Info"));
    picture_ = new QLabel(this);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setMinimumSize(80, 80);
    picture_->setFrameShape(QFrame::StyledPanel);
    picture_->setAccessibleName(QStringLiteral("Bild"));

    const struct { const char* text; QLineEdit* field; } lines[] = {
        {"Mitarbeiter:", name_}, {"Abteilung:", department_}, {"Durchwahl:", tel_}};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(QString::fromUtf8(lines[i].text), this);
        l->setBuddy(lines[i].field);   // screen readers name the field by its label
        // Drops the colon: "Durchwahl:" is announced as "Durchwahl".
        lines[i].field->setAccessibleName(l->text().chopped(1));
        g->addWidget(l, i, 0);
        g->addWidget(lines[i].field, i, 1);
    }
    g->addWidget(info_, 3, 0, 1, 2);
    g->addWidget(picture_, 0, 2, 4, 1);
    rest_ = new QLabel(this);
    rest_->setObjectName(QStringLiteral("Resturlaub"));
    rest_->setStatusTip(QStringLiteral("Verbleibender Urlaub des gezeigten Jahres."));
    rest_->setWordWrap(true);     // a narrow card wraps the line rather than cutting it
    rest_->hide();
    g->addWidget(rest_, 4, 0, 1, 3);
    g->setColumnStretch(1, 1);
}

void ShowMitarb::FktLoad(store::Database& db, int lfdnr, const QString& startDir, int year)
{
    const auto row = store::Mitarb(db).get(lfdnr);
    name_->setText(masterdata::cardName(row ? &*row : nullptr));
    department_->setText(row ? row->Abteilung : QString());
    tel_->setText(row ? row->Tel : QString());
    // A value wider than its field shows its beginning, the whole of it as a tool tip.
    for (QLineEdit* f : {name_, department_, tel_}) {
        f->setCursorPosition(0);
        f->setToolTip(f->text());
    }
    info_->setPlainText(row ? row->Info : QString());
    // Without a record the number becomes 0, for which showRemainder hides the line.
    showRemainder(db, row ? lfdnr : 0, year > 0 ? year : today().year());
    // The old picture and its tool tip go first; otherwise an employee without a picture would
    // show the previous one's.
    pixmap_ = QPixmap();
    picture_->clear();
    picture_->setToolTip({});
    const QString file = row ? masterdata::picturePath(row->Bild, startDir) : QString();
    if (!file.isEmpty()) {
        if (!pixmap_.load(file)) {
            // The picture named no longer exists or cannot be read: say so in its place.
            picture_->setText(QStringLiteral("Bild nicht\nverfügbar"));
            // The tool tip tells which path could not be loaded.
            picture_->setToolTip(file);
        }
    }
    showPicture();
}

void ShowMitarb::showRemainder(store::Database& db, int lfdnr, int year)
{
    const QString rest =
        lfdnr > 0 ? remainderText(reasonSummary(db, lfdnr, year, QStringLiteral("Urlaub")), year) : QString();
    rest_->setText(rest);
    rest_->setVisible(!rest.isEmpty());
}

void ShowMitarb::showPicture()
{
    // Scales from the original to the room inside the label's frame. With no picture the label is
    // left alone, so the "Bild nicht verfügbar" text survives a resize.
    if (!pixmap_.isNull())
        picture_->setPixmap(pixmap_.scaled(picture_->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void ShowMitarb::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    showPicture();
}

} // namespace kavendro
