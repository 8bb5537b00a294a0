/*
 * Builds a system's fault text from Systems_Faults, with readFaults fetching one fault type at a
 * time. Type 1 rows become sensor lines holding their info text, and type 0 rows are matched
 * against kCodedFaults. A flag collected over both loops decides whether the service advice is
 * added, once, at the end.
 */
#include "FaultTexts.h"

#include "DBConnection.h"

#include <array>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kSortByInfo = QStringLiteral("SyF_Faultinfo");
// Must match the position of SyF_Faultinfo in readFaults' SELECT list, since field() reads by this
// index.
constexpr int kInfoColumn = 2; // SyF_Faultinfo in readFaults' statement

struct CodedFault {
    const char16_t *code;
    const char16_t *line;
    bool callsService;
};

// In the order the codes are tested; the shown numbers are not in code order on purpose.
constexpr std::array<CodedFault, 9> kCodedFaults = {{
    {u"0", u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 10", true},
    {u"1", u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 20", true},
    {u"2", u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 30", true},
    {u"3", u"ΧΑΜΗΛΗ ΕΦΕΔΡΙΚΗ ΜΠΑΤΑΡΙΑ", false},
    {u"4", u"ΗΜΕΡΟΜΗΝΙΑ ΚΑΙ ΩΡΑ ΔΕΝ ΕΧΟΥΝ ΡΥΘΜΙΣΤΕΙ", false},
    {u"5", u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 40", true},
    {u"6", u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 60", true},
    {u"7", u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 70", true},
    {u"8", u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 50", true},
}};

RecordSet readFaults(DBConnection &db, const QString &serial, int faultType)
{
    return db.read(QStringLiteral("SELECT SyF_SyI_Serialnumber, SyF_Faulttype, SyF_Faultinfo FROM Systems_Faults "
                                  "WHERE SyF_SyI_Serialnumber=? AND SyF_Faulttype=?"),
                   {serial, faultType}, {kSortByInfo});
}

} // namespace

bool SystemHasFaults(DBConnection &db, const QString &serial)
{
    const RecordSet rs = db.read(
        QStringLiteral("SELECT SyF_SyI_Serialnumber FROM Systems_Faults WHERE SyF_SyI_Serialnumber=? LIMIT 1"), {serial});
    // Only whether a row exists matters, hence LIMIT 1 and the eof check.
    return !rs.eof();
}

QString SystemFaultLines(DBConnection &db, const QString &serial)
{
    QString block;
    bool callService = false;

    // Every sensor fault asks for service.
    for (RecordSet rs = readFaults(db, serial, 1); !rs.eof(); rs.moveNext()) {
        block += QStringLiteral("ΠΡΟΒΛΗΜΑ ΣΤΟ ΑΙΣΘΗΤΗΡΙΟ ") + rs.field(kInfoColumn).toString() + kCrLf;
        callService = true;
    }

    for (RecordSet rs = readFaults(db, serial, 0); !rs.eof(); rs.moveNext()) {
        // The code is text; "03" or " 3" are not code 3.
        const QString code = rs.field(kInfoColumn).toString();
        // A code with no entry in the table gives no line and leaves callService as it was; a code
        // stored twice gives its line twice.
        for (const CodedFault &fault : kCodedFaults) {
            if (code == QStringView(fault.code)) {
                block += QString::fromUtf16(fault.line) + kCrLf;
                callService = callService || fault.callsService;
                break;
            }
        }
    }

    if (callService)
        block += QStringLiteral("* ΠΑΡΑΚΑΛΩ ΚΑΛΕΣΤΕ ΤΟ SERVICE *") + kCrLf;
    return block;
}
