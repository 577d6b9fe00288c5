// A button that shows a warning box when clicked, and nothing else: the floor
// for the time from clicking "Juist ?" to the box with the verdict.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QPushButton button(QStringLiteral("Juist ?"));
    button.resize(300, 200);
    QObject::connect(&button, &QPushButton::clicked, &button, [&button] {
        QMessageBox::warning(&button, QStringLiteral("Onthoudtal"), QStringLiteral("PRIMA !"));
    });
    button.show();
    return QApplication::exec();
}
