#pragma once

#include <QString>

#include <functional>
#include <vector>

class QMessageBox;
class QPagedPaintDevice;
class QWidget;

// The modal boxes of the game: a message box and a one-line prompt.
// Screens only ever ask through this service, so tests can answer the boxes.
class DialogService
{
public:
    enum class Icon { Information, Warning };
    // YesNoDefaultNo: for a question whose Yes cannot be undone; Enter
    // answers No.
    enum class Buttons { Ok, YesNo, YesNoDefaultNo };
    enum class Answer { Ok, Yes, No };
    enum class PrintResult { Printed, Cancelled, Failed };

    virtual ~DialogService() = default;

    // Shows a modal message box and returns the button clicked. Line breaks in
    // the text are CR LF pairs.
    Answer showMessage(QWidget* parent, const QString& text, const QString& title, Icon icon,
                       Buttons buttons)
    {
        return showMessage(parent, text, title, icon, buttons, {});
    }
    // The same, with `beforeShowing` run once the box is built and just before
    // it shows: what must come first (a sound heard whole) waits there, and
    // the box's building does not come on top of it.
    virtual Answer showMessage(QWidget* parent, const QString& text, const QString& title,
                               Icon icon, Buttons buttons,
                               const std::function<void()>& beforeShowing) = 0;

    // Closes the message boxes still open over `parent`: a box that no
    // longer fits what the window shows. Each one's showMessage returns as
    // if OK (or No) had been clicked, once the code that runs inside it,
    // the caller's included, has returned.
    virtual void closeMessages(QWidget* parent) = 0;

    // Shows a modal one-line prompt with OK and Cancel; Cancel gives "".
    virtual QString askText(QWidget* parent, const QString& title, const QString& prompt) = 0;

    // Asks where to save a file, starting from `suggested`; "" when cancelled.
    // The real one is Qt's own dialog, never the desktop's, so that it
    // speaks Dutch wherever Qt's Dutch translation is installed.
    virtual QString askSaveFileName(QWidget* parent, const QString& title, const QString& suggested,
                                    const QString& filter) = 0;

    // Asks which printer, how many copies and which pages, on A4 in
    // portrait, then has `draw` draw every page on the printer chosen (it
    // returns false where it could not). The game itself loads no print
    // support and prints nothing: here that is Failed. The progress
    // window's dialogs (PrintingDialogService) print.
    virtual PrintResult print(QWidget* parent, const QString& title,
                              const std::function<bool(QPagedPaintDevice&)>& draw);
};

// The real boxes, drawn by Qt.
class QtDialogService : public DialogService
{
public:
    using DialogService::showMessage;
    Answer showMessage(QWidget* parent, const QString& text, const QString& title, Icon icon,
                       Buttons buttons, const std::function<void()>& beforeShowing) override;
    void closeMessages(QWidget* parent) override;
    QString askText(QWidget* parent, const QString& title, const QString& prompt) override;
    QString askSaveFileName(QWidget* parent, const QString& title, const QString& suggested,
                            const QString& filter) override;

private:
    // Innermost last; each lives on the stack of its showMessage.
    std::vector<QMessageBox*> m_openBoxes;
};
