// The least a Qt Widgets program does to show a window: the floor for the
// time from starting the game to its first window.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Onthoudtal"));
    window.resize(545, 342);
    window.show();
    return QApplication::exec();
}
