#pragma once

#include "HelpScroller.h"
#include "ProgramFolders.h"

#include <QWidget>

class HelpSurface;
class QPushButton;
class QTimer;

// The help window: the help text rises over a blue gradient. It is not modal
// and is discarded when it closes.
class frmHelp : public QWidget
{
    Q_OBJECT
public:
    // Its load steps run here. A help file that cannot be read leaves the
    // gradient without text.
    explicit frmHelp(const ProgramFolders& folders,
                     HelpDrawing drawing = HelpDrawing::VisibleLinesOnly);

    void tmrVeld_Timer();
    void cmdEinde_Click();

    // The place of the window's top-left corner: 3000, 2400 twips from the
    // screen's top-left corner.
    QPoint startPlace() const;

    const HelpScroller& scroller() const { return m_scroller; }
    int AantalRegels() const { return m_scroller.lineCount(); }
    int Verschuiving() const { return m_scroller.verschuiving(); }

    HelpSurface* picEinde = nullptr;
    QPushButton* cmdEinde = nullptr;
    QTimer* tmrVeld = nullptr;

private:
    enum class Reading { MissingFileMeansNoText, MissingFileEndsSteps };
    // Returns false when they ended early because the help file could not be
    // read.
    bool Form_Load(Reading reading);
    void herstart();

    ProgramFolders m_folders;
    HelpScroller m_scroller;
};
