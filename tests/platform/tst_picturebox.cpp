// A clickable picture is pressed by a screen reader as by a click: the
// reader's "press" action gives the same clicked signal, after the reader's
// call has returned.
#include "PictureBox.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QTest>

class PictureBoxTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readersPressClicksThePictureAfterReturning();
};

void PictureBoxTest::readersPressClicksThePictureAfterReturning()
{
    PictureBox box;
    box.setAccessibleName(QStringLiteral("AFSLUITEN"));
    box.show();
    QSignalSpy clicks(&box, &PictureBox::clicked);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(reader);
    QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("AFSLUITEN"));
    QAccessibleActionInterface* actions = reader->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicks.count(), 0);
    QTRY_COMPARE(clicks.count(), 1);
}

QTEST_MAIN(PictureBoxTest)
#include "tst_picturebox.moc"
