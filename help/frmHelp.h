#pragma once

#include <QWidget>

class ProgramFolders;
class QPushButton;
class QTimer;

// The help window: the help text rises over a blue gradient. It is not modal
// and is discarded when it closes.
class frmHelp : public QWidget {
    Q_OBJECT
public:
    // Its load steps run here.
    explicit frmHelp(const ProgramFolders& folders);

    void tmrVeld_Timer();
    void cmdEinde_Click();

    QPushButton* cmdEinde = nullptr;
    QTimer* tmrVeld = nullptr;
};
