// The message boxes of the programs: over the window the student acts in.
#include "base/ui/qt_ports.h"

#include <QMessageBox>
#include <QTimer>
#include <QtTest>

using namespace ruvo;

class MessagesTest : public QObject {
    Q_OBJECT
  private slots:
    // The parameter window is the boxes' parent; the thrust window (or
    // 実験記録) is in use: the box comes up over it, and stays the parent's.
    void aBoxComesUpOverTheWindowInUse() {
        QWidget parameter, thrust;
        parameter.setGeometry(0, 0, 280, 470);
        thrust.setGeometry(450, 100, 300, 400);
        parameter.show();
        thrust.show();
        QVERIFY(QTest::qWaitForWindowExposed(&thrust));
        for (QWidget* active : {&thrust, &parameter}) {
            active->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), active);
            QPoint centre, parent_centre;
            QWidget* box_parent = nullptr;
            QTimer::singleShot(0, [&] {
                QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                centre = box->frameGeometry().center();
                box_parent = box->parentWidget();
                box->accept();
            });
            QtMessages messages(&parameter);
            messages.show(QStringLiteral("質量が不正です。"), MsgIcon::Critical, QStringLiteral("error"));
            QVERIFY2((centre - active->frameGeometry().center()).manhattanLength() <= 4,
                     qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
            QCOMPARE(box_parent, &parameter);
        }
    }

    // The update notice comes before the parameter window is shown: the box
    // leaves it alone, so that it can still open where the program puts it.
    void aHiddenParentIsLeftUnmade() {
        QWidget parameter;
        QWidget* box_parent = &parameter;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            box_parent = box->parentWidget();
            box->accept();
        });
        QtMessages messages(&parameter);
        messages.show(QStringLiteral("新しいﾊﾞｰｼﾞｮﾝ(9.9)があります。"), MsgIcon::Information,
                      QStringLiteral("information"));
        QCOMPARE(box_parent, nullptr);
        QVERIFY(!parameter.testAttribute(Qt::WA_WState_Created));
    }
};

QTEST_MAIN(MessagesTest)
#include "messages_test.moc"
