/*
 * Shows one tip at a time from a tips database and remembers there which one was shown. The
 * constructor opens the file, reads the tips once into the pager and builds the dialog around it.
 * Each button asks the pager for a step, passes the id it returns to mark(), which writes it to
 * the file, and then redraws through showTip() or, when closing, saves the check box and accepts.
 */
#include "forms/hilfsfenster/tipps.h"
#include "domain/startdir.h"
#include "domain/programstate.h"
#include "domain/settings.h"
#include "widgets/pictures.h"

#include <QCheckBox>
#include <QDir>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavendro {

Tipps::Tipps(QWidget* parent, const QString& tipsFile) : dialog(parent)
{
    setObjectName(QStringLiteral("Tipps"));
    setWindowTitle(QStringLiteral("Tipps"));

    // Opening: the tips file (made when missing), the first marked tip, the setting.
    QString file = tipsFile;
    // Only the default file is created when missing; a path passed in goes to the store as it is.
    if (file.isEmpty()) {
        const QDir start(state().startDir);
        file = start.filePath(QStringLiteral("tips.db"));
        ensureTipsFile(file, shippedFile(QStringLiteral("tips.txt")));
    }
    tips_ = std::make_unique<store::Tips>(file);
    pager_ = std::make_unique<TipPager>(tips_->all());

    auto* picture = new QLabel(this);
    picture->setPixmap(picturePixmap(QStringLiteral("info"), QSize(48, 48)));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    auto* heading = new QLabel(QStringLiteral("Willkommen"), this);
    QFont big = heading->font();
    big.setBold(true);
    // A heading font of 10 points becomes 16.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    heading->setFont(big);
    auto* wissen = new QLabel(QStringLiteral("Wissen Sie schon..."), this);
    QFont bold = wissen->font();
    bold.setBold(true);
    wissen->setFont(bold);

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("txtTipp"));
    text_->setReadOnly(true);
    text_->setAccessibleName(QStringLiteral("Wissen Sie schon..."));
    text_->setMinimumSize(380, 150);
    nr_ = new QLineEdit(this);
    nr_->setObjectName(QStringLiteral("txtTipNr"));
    nr_->setReadOnly(true);
    nr_->setMaximumWidth(60);
    nr_->setAccessibleName(QStringLiteral("Tipp:"));
    auto* nrLabel = new QLabel(QStringLiteral("Tipp:"), this);
    nrLabel->setBuddy(nr_);

    show_ = new QCheckBox(QStringLiteral("Dieses Dialogfeld bei jedem Start zeigen"), this);
    show_->setObjectName(QStringLiteral("chkShowTips"));
    // Only a stored "0" clears the box; any other value, an empty one included, leaves it ticked.
    show_->setChecked(iniRead(state().inidatei_user, QStringLiteral("TIPS"), QStringLiteral("ShowTips"))
                      != QLatin1String("0"));

    auto* grid = new QGridLayout;
    grid->addWidget(picture, 0, 0, 3, 1);
    grid->addWidget(heading, 0, 1, 1, 3);
    grid->addWidget(wissen, 1, 1, 1, 3);
    grid->addWidget(text_, 2, 1, 1, 3);
    grid->addWidget(nrLabel, 3, 1);
    grid->addWidget(nr_, 3, 2);
    grid->setColumnStretch(3, 1);
    grid->addWidget(show_, 4, 1, 1, 3);
    contents()->addLayout(grid);

    // The buttons: "Zurück", "Weiter" and "Schließen" (Esc); the dialog's "OK" is hidden.
    okButton()->hide();
    okButton()->setDefault(false);
    back_ = new QPushButton(QStringLiteral("&Zurück"), this);
    back_->setObjectName(QStringLiteral("BtnZurueck"));
    next_ = new QPushButton(QStringLiteral("&Weiter"), this);
    next_->setObjectName(QStringLiteral("BtnWeiter"));
    QPushButton* close = cancelButton();
    close->setText(QStringLiteral("&Schließen"));
    // Slots run in the order they were connected, so a connection to reject() left in place would
    // end the dialog as rejected before closeTips() had saved anything.
    disconnect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Positions 1 and 2 keep the first item of the row where it is and put "Zurück" directly
    // before "Weiter".
    buttonRow()->insertWidget(1, back_);
    buttonRow()->insertWidget(2, next_);
    connect(back_, &QPushButton::clicked, this, &Tipps::back);
    connect(next_, &QPushButton::clicked, this, &Tipps::next);
    connect(close, &QPushButton::clicked, this, &Tipps::closeTips);

    // This comes last because it needs the pager and both text fields.
    showTip();
}

Tipps::~Tipps() = default;

// Without an id from the pager the file is left untouched.
void Tipps::mark(std::optional<qint64> id)
{
    if (id)
        tips_->setShown(*id);
}

// Without a current tip both fields are emptied, so no earlier text stays on display.
void Tipps::showTip()
{
    const store::TipRow* t = pager_->current();
    text_->setPlainText(t ? t->TipMemo : QString());
    nr_->setText(t ? QString::number(t->TipNr) : QString());
}

// The pager is asked first, since showTip() reads the pager's current tip afterwards.
void Tipps::next()
{
    mark(pager_->weiter());
    showTip();
}

void Tipps::back()
{
    mark(pager_->back());
    showTip();
}

void Tipps::closeTips()
{
    mark(pager_->close());
    // Written as "1" or "0" at every closing through here, changed or not; the constructor reads
    // the same entry at the next opening.
    HandleIni(QStringLiteral("TIPS"), QStringLiteral("ShowTips"), state().inidatei_user, IniAction::Write,
              show_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    accept();
}

} // namespace kavendro
