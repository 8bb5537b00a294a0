/*
 * Tests the validation rules behind the commands and the list of points offered for renaming. Each
 * data-driven slot pairs an input with the expected message, where an empty QString stands for
 * acceptance, and compares it with the rule's result through value_or. The last test writes
 * location and point numbers straight into the fixture tables. This lets values beyond 32 bits,
 * fractions and text reach PointChoices as stored.
 */
#include "CommandRules.h"
#include "DBConnection.h"
#include "FixtureDb.h"
#include "RenameChoices.h"

#include <QtTest>

using namespace CommandRules;

namespace {
// The tests compare these messages character for character, so any change to a rule's wording must
// be made here too.
const QString kNotDigits = QStringLiteral("Ο κωδικός πρέπει να αποτελείται μόνο απο αριθμούς");
const QString kLength = QStringLiteral("Ο κωδικός πρέπει να έχει μήκος απο 4 εώς 8 νούμερα");
const QString kDelayNotDigits = QStringLiteral("ΛΑΘΟΣ ΕΠΙΛΟΓΗ");
const QString kDelayRange = QStringLiteral("Η καθυστέρηση τηλεφωνικής ειδοποίησης πρέπει να είναι μεταξύ 0 και 24 ΩΡΕΣ");
const QString kTooLong = QStringLiteral("Tό όνομα δέν πρέπει να ξεπερνάει σε μήκος τους 43 χαρακτήρες");
const QString kControls = QStringLiteral("Το όνομα δεν πρέπει να περιέχει χαρακτήρες ελέγχου, αλλαγές γραμμής ή "
                                         "χαρακτήρες αλλαγής κατεύθυνσης κειμένου.");
} // namespace

class TestCommandRules : public QObject
{
    Q_OBJECT

private slots:
    void modelTable_data();
    void modelTable();
    void code_data();
    void code();
    void delay_data();
    void delay();
    void characterCount_data();
    void characterCount();
    void nameProblem_data();
    void nameProblem();
    void renameChoicesAtFullWidth_data();
    void renameChoicesAtFullWidth();
};

// Versions are whole numbers with the point dropped, so 114 stands for 1.14. The first two models
// become extended from a given firmware, the six listed ones are extended even at version 0, and
// others never are. Model matching is case-sensitive.
void TestCommandRules::modelTable_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("extended");
    QTest::newRow("K1 1.14") << "SORNAVEX-K1" << 114 << false;
    QTest::newRow("K1 1.15") << "SORNAVEX-K1" << 115 << true;
    QTest::newRow("K2 1.14") << "SORNAVEX-K2" << 114 << false;
    QTest::newRow("K2 2.03") << "SORNAVEX-K2" << 203 << true;
    for (const char *m : {"SORNAVEX-K3", "SORNAVEX-K4", "SORNAVEX-K5", "SORNAVEX-K6", "SORNAVEX-L4", "SORNAVEX-L5"})
        QTest::newRow(m) << QString::fromLatin1(m) << 0 << true;
    QTest::newRow("other model, new firmware") << "SORNAVEX-L1" << 999 << false;
    QTest::newRow("case matters") << "sornavex-k3" << 200 << false;
    QTest::newRow("empty model") << "" << 200 << false;
}

void TestCommandRules::modelTable()
{
    QFETCH(QString, model);
    QFETCH(int, version);
    QFETCH(bool, extended);
    QCOMPARE(IsExtendedSystem(model, version), extended);
}

// Only the ASCII digits 0 to 9 are accepted, 4 to 8 of them, with leading zeros kept. The digit
// check runs first, so "1a", though also too short, gets the digits message.
void TestCommandRules::code_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("problem"); // empty: accepted
    QTest::newRow("3 digits") << "123" << kLength;
    QTest::newRow("4 digits") << "1234" << QString();
    QTest::newRow("8 digits, leading zeros") << "00001234" << QString();
    QTest::newRow("9 digits") << "123456789" << kLength;
    QTest::newRow("a letter") << "12a4" << kNotDigits;
    QTest::newRow("letter and too short") << "1a" << kNotDigits;
    QTest::newRow("a blank") << "12 34" << kNotDigits;
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("١٢٣٤") << kNotDigits;
    QTest::newRow("full-width digits") << QStringLiteral("１２３４") << kNotDigits;
    QTest::newRow("minus sign") << "-1234" << kNotDigits;
}

void TestCommandRules::code()
{
    QFETCH(QString, code);
    QFETCH(QString, problem);
    QCOMPARE(CodeProblem(code).value_or(QString()), problem);
}

// The delay must be a whole number of hours from 0 to 24. A sign or a decimal point gets the first
// message, while an empty, cancelled or overflowing answer gets the range message.
void TestCommandRules::delay_data()
{
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QString>("problem");
    QTest::newRow("0") << std::optional<QString>(QStringLiteral("0")) << QString();
    QTest::newRow("24") << std::optional<QString>(QStringLiteral("24")) << QString();
    // The leading zero is dropped and the value reads as 24, still in range.
    QTest::newRow("024") << std::optional<QString>(QStringLiteral("024")) << QString();
    QTest::newRow("25") << std::optional<QString>(QStringLiteral("25")) << kDelayRange;
    QTest::newRow("-1") << std::optional<QString>(QStringLiteral("-1")) << kDelayNotDigits;
    QTest::newRow("1.5") << std::optional<QString>(QStringLiteral("1.5")) << kDelayNotDigits;
    QTest::newRow("empty") << std::optional<QString>(QString()) << kDelayRange;
    QTest::newRow("cancelled") << std::optional<QString>() << kDelayRange;
    QTest::newRow("too big for a number") << std::optional<QString>(QStringLiteral("99999999999999999999")) << kDelayRange;
}

void TestCommandRules::delay()
{
    QFETCH(std::optional<QString>, answer);
    QFETCH(QString, problem);
    QCOMPARE(DelayProblem(answer).value_or(QString()), problem);
}

// Counts code points, not UTF-16 units: A, one letter outside the basic plane and B take four
// units but count as three.
void TestCommandRules::characterCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("Greek") << QStringLiteral("Ψυγείο") << 6;
    QTest::newRow("outside the basic plane") << QStringLiteral("A\U0001D49CB") << 3;
}

void TestCommandRules::characterCount()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QCOMPARE(CharacterCount(text), count);
}

// Names may hold up to 43 characters counted as code points, so 43 letters outside the basic
// plane, which take 86 UTF-16 units, still pass. Control characters, line and paragraph
// separators, bidirectional marks, overrides and isolates, and unpaired surrogates are refused. An
// empty name is accepted.
void TestCommandRules::nameProblem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problem"); // empty: sent
    const QString astral = QStringLiteral("\U0001D49C");
    QTest::newRow("Greek") << QStringLiteral("Θάλαμος Β'") << QString();
    QTest::newRow("empty clears the name") << QString() << QString();
    QTest::newRow("Hebrew letters") << QStringLiteral("מקרר") << QString();
    QTest::newRow("43 letters outside the basic plane") << astral.repeated(43) << QString();
    QTest::newRow("44 letters outside the basic plane") << astral.repeated(44) << kTooLong;
    QTest::newRow("right-to-left override") << QStringLiteral("\u202EΘάλαμος") << kControls;
    QTest::newRow("left-to-right override") << QStringLiteral("Θ\u202D") << kControls;
    QTest::newRow("right-to-left embedding") << QStringLiteral("\u202BΘ") << kControls;
    QTest::newRow("pop directional formatting") << QStringLiteral("Θ\u202C") << kControls;
    QTest::newRow("left-to-right isolate") << QStringLiteral("\u2066Θ") << kControls;
    QTest::newRow("first-strong isolate") << QStringLiteral("\u2068Θ\u2069") << kControls;
    QTest::newRow("pop directional isolate") << QStringLiteral("Θ\u2069") << kControls;
    QTest::newRow("right-to-left mark") << QStringLiteral("Θ\u200F") << kControls;
    QTest::newRow("line break") << QStringLiteral("Θά\nλαμος") << kControls;
    QTest::newRow("carriage return") << QStringLiteral("Θ\r") << kControls;
    QTest::newRow("tab") << QStringLiteral("Θ\tΒ") << kControls;
    QTest::newRow("NUL") << QString(QChar(0)) << kControls;
    QTest::newRow("C1 control") << QStringLiteral("Θ\u0085") << kControls;
    QTest::newRow("line separator") << QStringLiteral("Θ\u2028Β") << kControls;
    QTest::newRow("broken surrogate") << QString(QChar(0xD835)) << kControls;
    // One override plus 43 letters makes 44 characters, and the length message wins over the
    // control one, so length is checked first.
    QTest::newRow("too long wins") << QStringLiteral("\u202E") + QString(43, QChar(u'Θ')) << kTooLong;
}

void TestCommandRules::nameProblem()
{
    QFETCH(QString, name);
    QFETCH(QString, problem);
    QCOMPARE(NameProblem(name, 43).value_or(QString()), problem);
}

// Each entry's text reads "[location] system | [point number] point". A point number that is not a
// whole number drops its entry, so it is neither shown nor sent.
void TestCommandRules::renameChoicesAtFullWidth_data()
{
    QTest::addColumn<QString>("location"); // SyI_Locationnumber as stored
    QTest::addColumn<QString>("number");   // SeI_Sensornumber as stored
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<qint64>>("numbers");
    // The second row stores 4294967299, which is 2^32 + 3, and 4294967298, which is 2^32 + 2; a
    // 32-bit read would turn them into 3 and 2.
    QTest::newRow("plain numbers") << "3" << "2" << QStringList{"[3] Ψυγείο | [2] Θάλαμος"} << QList<qint64>{2};
    // A number beyond 32 bits is never read as 0 or another number.
    QTest::newRow("beyond 32 bits") << "4294967299" << "4294967298"
                                    << QStringList{"[4294967299] Ψυγείο | [4294967298] Θάλαμος"}
                                    << QList<qint64>{4294967298};
    QTest::newRow("a point number that is no number") << "3" << "'x'" << QStringList{} << QList<qint64>{};
    QTest::newRow("a point number with a fraction") << "3" << "2.5" << QStringList{} << QList<qint64>{};
}

void TestCommandRules::renameChoicesAtFullWidth()
{
    QFETCH(QString, location);
    QFETCH(QString, number);
    QFETCH(QStringList, texts);
    QFETCH(QList<qint64>, numbers);

    FixtureDb fx;
    // Constraints are dropped so the UPDATEs below can store each value exactly as written.
    fx.dropConstraints(QStringLiteral("Systems_Info"));
    fx.dropConstraints(QStringLiteral("Sensors_Info"));
    fx.addSystem({.serial = QStringLiteral("S1"), .location = 3, .name = QStringLiteral("Ψυγείο")});
    fx.addSensor({.serial = QStringLiteral("S1"), .number = 2, .name = QStringLiteral("Θάλαμος")});
    // Stored as written: numbers as numbers, the quoted one as text.
    fx.exec(QStringLiteral("UPDATE Systems_Info SET SyI_Locationnumber=%1").arg(location));
    fx.exec(QStringLiteral("UPDATE Sensors_Info SET SeI_Sensornumber=%1").arg(number));
    DBConnection db;
    db.open(fx.path());

    QStringList shown;
    QList<qint64> sent;
    // PointChoices pairs each shown text with the number to send, and both lists are compared in
    // order.
    for (const RenameChoice &c : PointChoices(db)) {
        shown << c.text;
        sent << c.number;
    }
    QCOMPARE(shown, texts);
    QCOMPARE(sent, numbers);
}

QTEST_GUILESS_MAIN(TestCommandRules)
#include "TestCommandRules.moc"
