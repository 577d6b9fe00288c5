#pragma once

#include <QGroupBox>

#include <array>

class QPushButton;
class QRadioButton;
class frmMuziek;

// The tune menu on the exercise screen: seven tunes and "O.K.".
class MuziekKeuze : public QGroupBox
{
    Q_OBJECT
public:
    MuziekKeuze(frmMuziek& holder, QWidget* parent);

    // optMuziek(0) to optMuziek(6), by index; their tags are the tune numbers.
    std::array<QRadioButton*, 7> optMuziek{};
    QPushButton* cmdMuziekKeuze = nullptr;

    void optMuziek_Click(int index);
    void cmdMuziekKeuze_Click();

protected:
    // The arrow keys on a tune choose the next or previous one, as in every
    // group of choices on the desktop; Enter there presses "O.K.".
    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    // The menu has hidden itself; the music icon may be used again.
    void gesloten();

private:
    frmMuziek& m_holder;
};
