// Stored names shown inside longer texts: whatever a name holds, it cannot break the line or
// reorder the number before it and the reading after it.
#include "BidiCheck.h"
#include "Labels.h"

#include <QtTest>

class TestNameDisplay : public QObject
{
    Q_OBJECT

private slots:
    void namesKeepTheirPlace_data();
    void namesKeepTheirPlace();
};

void TestNameDisplay::namesKeepTheirPlace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addRow("Greek") << QStringLiteral("Θάλαμος");
    // These formatting characters are left unclosed, so without isolation they would carry
    // right-to-left order past the name into the reading.
    QTest::addRow("right-to-left override") << QStringLiteral("\u202EΘάλαμος");
    QTest::addRow("right-to-left embedding") << QStringLiteral("\u202BΘάλαμος");
    QTest::addRow("right-to-left isolate, never closed") << QStringLiteral("\u2067Θάλαμος");
    QTest::addRow("stray pop of an isolate") << QStringLiteral("Θάλαμος\u2069");
    QTest::addRow("right-to-left mark") << QStringLiteral("Θάλαμος\u200F");
    QTest::addRow("Hebrew") << QStringLiteral("מקרר");
    QTest::addRow("Arabic") << QStringLiteral("ثلاجة");
    QTest::addRow("Arabic-Indic digits") << QStringLiteral("\u0661\u0662");
    // A newline inside the name must not split the displayed line.
    QTest::addRow("line break") << QStringLiteral("Θά\nλαμος");
}

void TestNameDisplay::namesKeepTheirPlace()
{
    QFETCH(QString, name);
    // The trailing reading must come out unchanged and last after visual reordering.
    const QString reading = QStringLiteral("    21,4°C !");
    const QString line = PointLabel(2, name) + reading;
    const QString visual = VisualText(line);
    // The label for point 2 must appear first in visual order, whatever the name holds.
    QVERIFY2(visual.startsWith(QStringLiteral("[2] ")), qPrintable(visual));
    QVERIFY2(visual.endsWith(reading), qPrintable(visual));
    // On top of the visual order, the logical line itself must pass BidiSafe.
    QVERIFY2(BidiSafe(line), qPrintable(line));
}

QTEST_MAIN(TestNameDisplay)
#include "TestNameDisplay.moc"
