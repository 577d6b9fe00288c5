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

    // A parent reading along holds the text still: the wheel and the arrow
    // keys move it by lines, Page Up and Page Down by a whole surface, and
    // Space lets it rise again (or holds it).
    bool tekstStil() const { return m_stil; }

    HelpSurface* picEinde = nullptr;
    QPushButton* cmdEinde = nullptr;
    QTimer* tmrVeld = nullptr;

protected:
    // Escape and Enter close the window in every pass, also while its
    // "Sluiten" is still hidden.
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void verschuifTekst(int pixels);
    void laatTekstStijgen(bool stijgen);

    enum class Reading { MissingFileMeansNoText, MissingFileEndsSteps };
    // Returns false when they ended early because the help file could not be
    // read.
    bool Form_Load(Reading reading);
    void herstart();

    ProgramFolders m_folders;
    HelpScroller m_scroller;
    bool m_stil = false;
};
