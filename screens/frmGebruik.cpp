#include "frmGebruik.h"

#include "Browser.h"
#include "Controls.h"
#include "EmbeddedPictures.h"
#include "Gebruiksovereenkomst.h"
#include "Looks.h"
#include "Makers.h"
#include "PictureBox.h"
#include "Services.h"
#include "StaysMaximised.h"
#include "TitleBar.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextCursor>

namespace
{

// A button whose caption breaks over more lines when it is wider than the
// button, as the agree button's long caption needs.
class WrappingButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QString caption = option.text;
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        const QRect textArea =
            style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        painter.drawItemText(textArea, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                             option.palette, isEnabled(), caption, QPalette::ButtonText);
    }
};

} // namespace

frmGebruik::frmGebruik(Services& services, std::function<void()> terug)
    : QWidget(nullptr, Qt::Window), m_services(services), m_terug(std::move(terug))
{
    setTitleBar(*this, TitleBar::Bare);
    keepMaximised(*this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("   Veloma - Uw partner in educatieve software"));
    setBackground(*this, rgb(0xE0E0E0));
    resizeInTwips(*this, 16020, 10110);
    setWindowState(Qt::WindowMaximized);

    // The agree button comes first in the tab order.
    cmdSluit =
        new WrappingButton(QStringLiteral("Ik heb de overeenkomst gelezen en ga &akkoord"), this);
    placeInTwips(*cmdSluit, 4680, 7440, 3375, 615);
    cmdSluit->setFont(arial(9.75, FontStyle::Bold));
    cmdSluit->setAccessibleName(QStringLiteral("Ik heb de overeenkomst gelezen en ga akkoord"));
    pressOnEnter(*cmdSluit);
    connect(cmdSluit, &QPushButton::clicked, this, &frmGebruik::cmdSluit_Click);

    imgVeloma = new PictureBox(this);
    placeInTwips(*imgVeloma, 360, 240, 3240, 2220);
    imgVeloma->setPicture(Picture(EmbeddedPictures::logo()));
    imgVeloma->setAccessibleName(QStringLiteral("Veloma"));

    const LabelLook tekst{rgb(0x0000FF), arial(12, FontStyle::Bold)};
    const LabelLook link{rgb(0x0000FF), arial(12, FontStyle::BoldUnderline)};
    lblEmail = makeLabel(this, QStringLiteral("lblEmail"), QStringLiteral("E-mail : "),
                         {3840, 240, 1095, 375}, tekst);
    lblMail =
        makeLabel(this, QStringLiteral("lblMail"), Makers::email, {5760, 240, 3255, 375}, link);
    lblWebsite = makeLabel(this, QStringLiteral("lblWebsite"), QStringLiteral("Website : "),
                           {3840, 1680, 1455, 375}, tekst);
    lblURL =
        makeLabel(this, QStringLiteral("lblURL"), Makers::website, {5760, 1680, 3735, 375}, link);

    // The hand shows over the two links only.
    const QCursor hand = EmbeddedPictures::handCursor();
    for (QLabel* link : {lblMail, lblURL}) {
        link->setCursor(hand);
        link->installEventFilter(this);
    }

    lblGebruik =
        makeLabel(this, QStringLiteral("lblGebruik"), QStringLiteral("GEBRUIKSOVEREENKOMST"),
                  {360, 2760, 4455, 495}, {rgb(0xFF0000), arial(14.25, FontStyle::BoldUnderline)});

    Text2 = new QPlainTextEdit(this);
    placeInTwips(*Text2, 360, 3360, 11535, 3735);
    Text2->setReadOnly(true);
    Text2->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setBackground(*Text2, rgb(0xFFFFC0));
    Text2->setAccessibleName(QStringLiteral("GEBRUIKSOVEREENKOMST"));
    // The agreement keeps CR LF as its line breaks; the text box breaks at LF.
    Text2->setPlainText(
        QString(gebruiksovereenkomst()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    Text2->moveCursor(QTextCursor::Start);

    setTabOrder(cmdSluit, Text2);
    cmdSluit->setFocus();
}

void frmGebruik::lblMail_Click()
{
    m_services.browser.navigate(Makers::mailLink());
}

void frmGebruik::lblURL_Click()
{
    m_services.browser.navigate(Makers::website, Makers::newWindowTarget);
}

void frmGebruik::cmdSluit_Click()
{
    terugNaarSpel();
    close();
}

void frmGebruik::terugNaarSpel()
{
    if (m_terugGedaan)
        return;
    m_terugGedaan = true;
    if (m_terug)
        m_terug();
}

bool frmGebruik::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        auto* label = qobject_cast<QLabel*>(watched);
        if (mouse->button() == Qt::LeftButton && label &&
            label->rect().contains(mouse->position().toPoint())) {
            if (label == lblMail)
                lblMail_Click();
            else if (label == lblURL)
                lblURL_Click();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmGebruik::keyPressEvent(QKeyEvent* event)
{
    // Escape leaves the screen as the agree button does: the screen has no
    // other way back.
    if (event->key() == Qt::Key_Escape) {
        cmdSluit_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmGebruik::closeEvent(QCloseEvent* event)
{
    // Without a close box the agree button is the way back; should the
    // desktop close the screen some other way (Alt+F4), the hidden exercise
    // screen must still come back, or no window would be left.
    terugNaarSpel();
    QWidget::closeEvent(event);
}
