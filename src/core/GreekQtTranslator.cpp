#include "GreekQtTranslator.h"

#include <QCoreApplication>
#include <QHash>

namespace {

struct Entry {
    const char *context;
    const char *source;
    const char *greek;
};

// Source texts are Qt's exactly (including its "&" accelerators and "\n"); one accelerator letter per
// dialog or menu.
constexpr Entry kEntries[] = {
    // Standard buttons of message boxes, input boxes and button boxes.
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "Cancel", "Άκυρο"},
    {"QPlatformTheme", "Save", "Αποθήκευση"},
    {"QPlatformTheme", "Save All", "Αποθήκευση όλων"},
    {"QPlatformTheme", "Open", "Άνοιγμα"},
    {"QPlatformTheme", "&Yes", "&Ναι"},
    {"QPlatformTheme", "Yes to &All", "Ναι σε ό&λα"},
    {"QPlatformTheme", "&No", "&Όχι"},
    {"QPlatformTheme", "N&o to All", "Όχι σε όλ&α"},
    {"QPlatformTheme", "Abort", "Ματαίωση"},
    {"QPlatformTheme", "Retry", "Επανάληψη"},
    {"QPlatformTheme", "Ignore", "Παράβλεψη"},
    {"QPlatformTheme", "Close", "Κλείσιμο"},
    {"QPlatformTheme", "Discard", "Απόρριψη"},
    {"QPlatformTheme", "Help", "Βοήθεια"},
    {"QPlatformTheme", "Apply", "Εφαρμογή"},
    {"QPlatformTheme", "Reset", "Επαναφορά"},
    {"QPlatformTheme", "Restore Defaults", "Επαναφορά προεπιλογών"},
    {"QGnomeTheme", "&OK", "&OK"},
    {"QGnomeTheme", "&Cancel", "&Άκυρο"},
    {"QGnomeTheme", "&Save", "Α&ποθήκευση"},
    {"QGnomeTheme", "&Close", "&Κλείσιμο"},
    {"QGnomeTheme", "Close without Saving", "Κλείσιμο χωρίς αποθήκευση"},
    {"QDialogButtonBox", "OK", "OK"},
    {"QDialog", "What's This?", "Τι είναι αυτό;"},
    {"QMessageBox", "Show Details...", "Εμφάνιση λεπτομερειών..."},
    {"QMessageBox", "Hide Details...", "Απόκρυψη λεπτομερειών..."},
    {"QInputDialog", "Enter a value:", "Πληκτρολογήστε μια τιμή:"},
    {"QProgressDialog", "Cancel", "Άκυρο"},

    // The print dialog.
    {"QPrintDialog", "Print", "Εκτύπωση"},
    {"QPrintDialog", "&Print", "&Εκτύπωση"},
    {"QPrintDialog", "&Options >>", "Επι&λογές >>"},
    {"QPrintDialog", "&Options <<", "Επι&λογές <<"},
    {"QPrintDialog", "Print to File (PDF)", "Εκτύπωση σε αρχείο (PDF)"},
    {"QPrintDialog", "Local file", "Τοπικό αρχείο"},
    {"QPrintDialog", "Write PDF file", "Εγγραφή αρχείου PDF"},
    {"QPrintDialog", "Print To File ...", "Εκτύπωση σε αρχείο"},
    {"QPrintDialog", "All Pages", "Όλες οι σελίδες"},
    {"QPrintDialog", "Odd Pages", "Μονές σελίδες"},
    {"QPrintDialog", "Even Pages", "Ζυγές σελίδες"},
    {"QPrintDialog", "Left to Right, Top to Bottom", "Από αριστερά προς δεξιά, από πάνω προς κάτω"},
    {"QPrintDialog", "Left to Right, Bottom to Top", "Από αριστερά προς δεξιά, από κάτω προς πάνω"},
    {"QPrintDialog", "Right to Left, Bottom to Top", "Από δεξιά προς αριστερά, από κάτω προς πάνω"},
    {"QPrintDialog", "Right to Left, Top to Bottom", "Από δεξιά προς αριστερά, από πάνω προς κάτω"},
    {"QPrintDialog", "Bottom to Top, Left to Right", "Από κάτω προς πάνω, από αριστερά προς δεξιά"},
    {"QPrintDialog", "Bottom to Top, Right to Left", "Από κάτω προς πάνω, από δεξιά προς αριστερά"},
    {"QPrintDialog", "Top to Bottom, Left to Right", "Από πάνω προς κάτω, από αριστερά προς δεξιά"},
    {"QPrintDialog", "Top to Bottom, Right to Left", "Από πάνω προς κάτω, από δεξιά προς αριστερά"},
    {"QPrintDialog", "%1 already exists.\nDo you want to overwrite it?",
     "Το αρχείο %1 υπάρχει ήδη.\nΘέλετε να αντικατασταθεί;"},
    {"QPrintDialog", "%1 is a directory.\nPlease choose a different file name.",
     "Το %1 είναι φάκελος.\nΕπιλέξτε άλλο όνομα αρχείου."},
    {"QPrintDialog", "File %1 is not writable.\nPlease choose a different file name.",
     "Δεν είναι δυνατή η εγγραφή στο αρχείο %1.\nΕπιλέξτε άλλο όνομα αρχείου."},
    {"QPrintDialog",
     "%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to define ranges "
     "and make sure ranges do not intersect with each other.",
     "Οι σελίδες %1 δεν είναι γραμμένες σωστά. Χωρίστε σελίδες και περιοχές με ',', ορίστε μια περιοχή με '-' "
     "και φροντίστε οι περιοχές να μην επικαλύπτονται."},
    {"QPrintDialog", "Invalid Pages Definition", "Μη έγκυρος ορισμός σελίδων"},
    {"QPrintDialog", "The 'From' value cannot be greater than the 'To' value.",
     "Η τιμή 'από' δεν μπορεί να είναι μεγαλύτερη από την τιμή 'έως'."},
    {"QPrintDialog", "Duplex Settings Conflicts", "Διενέξεις στην εκτύπωση διπλής όψης"},
    {"QPrintDialog", "There are conflicts in duplex settings. Do you want to fix them?",
     "Υπάρχουν διενέξεις στις ρυθμίσεις εκτύπωσης διπλής όψης. Θέλετε να διορθωθούν;"},
    {"QPrintDialog",
     "Options 'Pages Per Sheet' and 'Page Set' cannot be used together.\nPlease turn one of those options off.",
     "Οι επιλογές 'Σελίδες ανά φύλλο' και 'Σύνολο σελίδων' δεν μπορούν να χρησιμοποιηθούν μαζί.\n"
     "Απενεργοποιήστε τη μία από τις δύο."},
    {"QPrintWidget", "Printer", "Εκτυπωτής"},
    {"QPrintWidget", "&Name:", "Ό&νομα:"},
    {"QPrintWidget", "P&roperties", "&Ιδιότητες"},
    {"QPrintWidget", "Location:", "Τοποθεσία:"},
    {"QPrintWidget", "Preview", "Προεπισκόπηση"},
    {"QPrintWidget", "Type:", "Τύπος:"},
    {"QPrintWidget", "Output &file:", "Αρχείο ε&ξόδου:"},
    {"QPrintSettingsOutput", "Print range", "Περιοχή εκτύπωσης"},
    {"QPrintSettingsOutput", "Print all", "Όλες"},
    {"QPrintSettingsOutput", "Pages from", "Σελίδες από"},
    {"QPrintSettingsOutput", "to", "έως"},
    {"QPrintSettingsOutput", "Pages", "Σελίδες"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
     "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Γράψτε σελίδες ή περιοχές σελίδων χωρισμένες με κόμματα. Μια περιοχή γράφεται με δύο αριθμούς και "
     "παύλα ανάμεσά τους. Π.χ. με 3,5-7,9 τυπώνονται οι σελίδες 3, 5, 6, 7 και 9."},
    {"QPrintSettingsOutput", "Current Page", "Τρέχουσα σελίδα"},
    {"QPrintSettingsOutput", "Selection", "Επιλογή"},
    {"QPrintSettingsOutput", "Page Set:", "Σύνολο σελίδων:"},
    {"QPrintSettingsOutput", "Output Settings", "Ρυθμίσεις εξόδου"},
    {"QPrintSettingsOutput", "Copies:", "Αντίγραφα:"},
    {"QPrintSettingsOutput", "Collate", "Σελιδοποίηση"},
    {"QPrintSettingsOutput", "Reverse", "Αντίστροφη σειρά"},
    {"QPrintSettingsOutput", "Copies", "Αντίγραφα"},
    {"QPrintSettingsOutput", "Color Mode", "Χρώμα"},
    {"QPrintSettingsOutput", "Color", "Έγχρωμη"},
    {"QPrintSettingsOutput", "Grayscale", "Κλίμακα του γκρι"},
    {"QPrintSettingsOutput", "Double Sided Printing", "Εκτύπωση διπλής όψης"},
    {"QPrintSettingsOutput", "Off", "Όχι"},
    {"QPrintSettingsOutput", "Long side binding", "Γύρισμα στη μεγάλη πλευρά"},
    {"QPrintSettingsOutput", "Short side binding", "Γύρισμα στη μικρή πλευρά"},
    {"QPrintSettingsOutput", "Options", "Επιλογές"},

    // Printer properties and page setup.
    {"QPrintPropertiesDialog", "Printer Properties", "Ιδιότητες εκτυπωτή"},
    {"QPrintPropertiesDialog", "Job Options", "Επιλογές εργασίας"},
    {"QPrintPropertiesDialog", "Page Setup Conflicts", "Διενέξεις στη διαμόρφωση σελίδας"},
    {"QPrintPropertiesDialog", "There are conflicts in page setup options. Do you want to fix them?",
     "Υπάρχουν διενέξεις στις επιλογές διαμόρφωσης σελίδας. Θέλετε να διορθωθούν;"},
    {"QPrintPropertiesDialog", "Advanced Option Conflicts", "Διενέξεις στις προηγμένες επιλογές"},
    {"QPrintPropertiesDialog", "There are conflicts in some advanced options. Do you want to fix them?",
     "Υπάρχουν διενέξεις σε ορισμένες προηγμένες επιλογές. Θέλετε να διορθωθούν;"},
    {"QPrintPropertiesWidget", "Page", "Σελίδα"},
    {"QPrintPropertiesWidget", "Advanced", "Για προχωρημένους"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
     "Υπάρχουν διενέξεις σε ορισμένες επιλογές. Διορθώστε τις."},
    {"QPageSetupWidget", "Paper", "Χαρτί"},
    {"QPageSetupWidget", "Page size:", "Μέγεθος σελίδας:"},
    {"QPageSetupWidget", "Width:", "Πλάτος:"},
    {"QPageSetupWidget", "Height:", "Ύψος:"},
    {"QPageSetupWidget", "Paper source:", "Προέλευση χαρτιού:"},
    {"QPageSetupWidget", "Orientation", "Προσανατολισμός"},
    {"QPageSetupWidget", "Portrait", "Κατακόρυφος"},
    {"QPageSetupWidget", "Landscape", "Οριζόντιος"},
    {"QPageSetupWidget", "Reverse landscape", "Αντίστροφος οριζόντιος"},
    {"QPageSetupWidget", "Reverse portrait", "Αντίστροφος κατακόρυφος"},
    {"QPageSetupWidget", "Margins", "Περιθώρια"},
    {"QPageSetupWidget", "top margin", "επάνω περιθώριο"},
    {"QPageSetupWidget", "left margin", "αριστερό περιθώριο"},
    {"QPageSetupWidget", "right margin", "δεξί περιθώριο"},
    {"QPageSetupWidget", "bottom margin", "κάτω περιθώριο"},
    {"QPageSetupWidget", "Page Layout", "Διάταξη σελίδας"},
    {"QPageSetupWidget", "Page order:", "Σειρά σελίδων:"},
    {"QPageSetupWidget", "Pages per sheet:", "Σελίδες ανά φύλλο:"},
    {"QPageSetupWidget", "Millimeters (mm)", "Χιλιοστά (mm)"},
    {"QPageSetupWidget", "Inches (in)", "Ίντσες (in)"},
    {"QPageSetupWidget", "Points (pt)", "Στιγμές (pt)"},
    {"QPageSetupWidget", "Custom", "Προσαρμογή"},
    {"QPageSize", "Postcard", "Καρτ ποστάλ"},
    {"QPageSize", "Double Postcard", "Διπλή καρτ ποστάλ"},
    {"QCupsJobWidget", "Job", "Εργασία"},
    {"QCupsJobWidget", "Job Control", "Έλεγχος εργασίας"},
    {"QCupsJobWidget", "Scheduled printing:", "Προγραμματισμένη εκτύπωση:"},
    {"QCupsJobWidget", "Billing information:", "Στοιχεία χρέωσης:"},
    {"QCupsJobWidget", "Job priority:", "Προτεραιότητα εργασίας:"},
    {"QCupsJobWidget", "Banner Pages", "Σελίδες διαχωρισμού"},
    {"QCupsJobWidget", "End:", "Τέλος:"},
    {"QCupsJobWidget", "Start:", "Αρχή:"},
    {"QCupsJobWidget", "Print Immediately", "Άμεση εκτύπωση"},
    {"QCupsJobWidget", "Hold Indefinitely", "Αναμονή επ' αόριστον"},
    {"QCupsJobWidget", "Day (06:00 to 17:59)", "Ημέρα (06:00 έως 17:59)"},
    {"QCupsJobWidget", "Night (18:00 to 05:59)", "Νύχτα (18:00 έως 05:59)"},
    {"QCupsJobWidget", "Second Shift (16:00 to 23:59)", "Δεύτερη βάρδια (16:00 έως 23:59)"},
    {"QCupsJobWidget", "Third Shift (00:00 to 07:59)", "Τρίτη βάρδια (00:00 έως 07:59)"},
    {"QCupsJobWidget", "Weekend (Saturday to Sunday)", "Σαββατοκύριακο (Σάββατο έως Κυριακή)"},
    {"QCupsJobWidget", "Specific Time", "Συγκεκριμένη ώρα"},
    {"QCupsJobWidget", "None", "Καμία"},
    {"QCupsJobWidget", "Standard", "Τυπική"},
    {"QCupsJobWidget", "Unclassified", "Αδιαβάθμητο"},
    {"QCupsJobWidget", "Confidential", "Εμπιστευτικό"},
    {"QCupsJobWidget", "Classified", "Διαβαθμισμένο"},
    {"QCupsJobWidget", "Secret", "Απόρρητο"},
    {"QCupsJobWidget", "Top Secret", "Άκρως απόρρητο"},
    {"QCupsPrinterSupport", "Authentication Needed", "Απαιτείται έλεγχος ταυτότητας"},
    {"QCupsPrinterSupport", "Authentication needed to use %1.", "Απαιτείται έλεγχος ταυτότητας για τον εκτυπωτή %1."},
    {"QCupsPrinterSupport", "Authentication needed to use %1 on %2.",
     "Απαιτείται έλεγχος ταυτότητας για τον εκτυπωτή %1 στο %2."},
    {"QCupsPrinterSupport", "Username:", "Όνομα χρήστη:"},
    {"QCupsPrinterSupport", "Password:", "Κωδικός πρόσβασης:"},
    {"Print Device Input Slot", "Automatic", "Αυτόματη"},
    {"Print Device Output Bin", "Automatic", "Αυτόματη"},

    // Print preview.
    {"QPrintPreviewDialog", "Print Preview", "Προεπισκόπηση εκτύπωσης"},
    {"QPrintPreviewDialog", "Next page", "Επόμενη σελίδα"},
    {"QPrintPreviewDialog", "Previous page", "Προηγούμενη σελίδα"},
    {"QPrintPreviewDialog", "First page", "Πρώτη σελίδα"},
    {"QPrintPreviewDialog", "Last page", "Τελευταία σελίδα"},
    {"QPrintPreviewDialog", "Fit width", "Προσαρμογή στο πλάτος"},
    {"QPrintPreviewDialog", "Fit page", "Προσαρμογή στη σελίδα"},
    {"QPrintPreviewDialog", "Zoom in", "Μεγέθυνση"},
    {"QPrintPreviewDialog", "Zoom out", "Σμίκρυνση"},
    {"QPrintPreviewDialog", "Portrait", "Κατακόρυφος"},
    {"QPrintPreviewDialog", "Landscape", "Οριζόντιος"},
    {"QPrintPreviewDialog", "Show single page", "Εμφάνιση μίας σελίδας"},
    {"QPrintPreviewDialog", "Show facing pages", "Εμφάνιση αντικριστών σελίδων"},
    {"QPrintPreviewDialog", "Show overview of all pages", "Εμφάνιση όλων των σελίδων"},
    {"QPrintPreviewDialog", "Print", "Εκτύπωση"},
    {"QPrintPreviewDialog", "Page setup", "Διαμόρφωση σελίδας"},
    {"QPrintPreviewDialog", "Page Setup", "Διαμόρφωση σελίδας"},
    {"QPrintPreviewDialog", "Export to PDF", "Εξαγωγή σε PDF"},

    // The file dialog.
    {"QFileDialog", "Look in:", "Αναζήτηση σε:"},
    {"QFileDialog", "Back", "Πίσω"},
    {"QFileDialog", "Go back", "Μετάβαση πίσω"},
    {"QFileDialog", "Forward", "Εμπρός"},
    {"QFileDialog", "Go forward", "Μετάβαση εμπρός"},
    {"QFileDialog", "Parent Directory", "Γονικός φάκελος"},
    {"QFileDialog", "Go to the parent directory", "Μετάβαση στον γονικό φάκελο"},
    {"QFileDialog", "Create New Folder", "Δημιουργία νέου φακέλου"},
    {"QFileDialog", "Create a New Folder", "Δημιουργία νέου φακέλου"},
    {"QFileDialog", "List View", "Λίστα"},
    {"QFileDialog", "Change to list view mode", "Προβολή ως λίστα"},
    {"QFileDialog", "Detail View", "Λεπτομέρειες"},
    {"QFileDialog", "Change to detail view mode", "Προβολή με λεπτομέρειες"},
    {"QFileDialog", "Sidebar", "Πλαϊνή στήλη"},
    {"QFileDialog", "List of places and bookmarks", "Θέσεις και σελιδοδείκτες"},
    {"QFileDialog", "Files", "Αρχεία"},
    {"QFileDialog", "Files of type:", "Αρχεία τύπου:"},
    {"QFileDialog", "File &name:", "Όνομα &αρχείου:"},
    {"QFileDialog", "Directory:", "Φάκελος:"},
    {"QFileDialog", "Directories", "Φάκελοι"},
    {"QFileDialog", "&Open", "Ά&νοιγμα"},
    {"QFileDialog", "&Save", "&Αποθήκευση"},
    {"QFileDialog", "&Choose", "Επι&λογή"},
    {"QFileDialog", "Open", "Άνοιγμα"},
    {"QFileDialog", "Save As", "Αποθήκευση ως"},
    {"QFileDialog", "Find Directory", "Εύρεση φακέλου"},
    {"QFileDialog", "All Files (*)", "Όλα τα αρχεία (*)"},
    {"QFileDialog", "All files (*)", "Όλα τα αρχεία (*)"},
    {"QFileDialog", "Show ", "Εμφάνιση στήλης "},
    {"QFileDialog", "&Rename", "&Μετονομασία"},
    {"QFileDialog", "&Delete", "&Διαγραφή"},
    {"QFileDialog", "Delete", "Διαγραφή"},
    {"QFileDialog", "Show &hidden files", "Εμφάνιση &κρυφών αρχείων"},
    {"QFileDialog", "&New Folder", "&Νέος φάκελος"},
    {"QFileDialog", "New Folder", "Νέος φάκελος"},
    {"QFileDialog", "Recent Places", "Πρόσφατες θέσεις"},
    {"QFileDialog", "Remove", "Αφαίρεση"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?",
     "Το αρχείο %1 υπάρχει ήδη.\nΘέλετε να αντικατασταθεί;"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nΤο αρχείο δεν βρέθηκε.\nΕλέγξτε ότι το όνομα του αρχείου είναι σωστό."},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nΟ φάκελος δεν βρέθηκε.\nΕλέγξτε ότι το όνομα του φακέλου είναι σωστό."},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
     "Το '%1' προστατεύεται από εγγραφή.\nΘέλετε να διαγραφεί παρ' όλα αυτά;"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Θέλετε σίγουρα να διαγραφεί το '%1';"},
    {"QFileDialog", "Could not delete directory.", "Δεν ήταν δυνατή η διαγραφή του φακέλου."},
    {"QFileSystemModel", "Name", "Όνομα"},
    {"QFileSystemModel", "Size", "Μέγεθος"},
    {"QFileSystemModel", "Type", "Τύπος"},
    {"QFileSystemModel", "Kind", "Είδος"},
    {"QFileSystemModel", "Date Modified", "Ημερομηνία τροποποίησης"},
    {"QFileSystemModel", "Computer", "Υπολογιστής"},
    {"QFileSystemModel", "My Computer", "Ο Υπολογιστής μου"},
    {"QAbstractFileIconProvider", "Drive", "Μονάδα δίσκου"},
    {"QAbstractFileIconProvider", "Folder", "Φάκελος"},
    {"QAbstractFileIconProvider", "File Folder", "Φάκελος αρχείων"},
    {"QAbstractFileIconProvider", "File", "Αρχείο"},
    {"QAbstractFileIconProvider", "Shortcut", "Συντόμευση"},
    {"QAbstractFileIconProvider", "Alias", "Ψευδώνυμο"},
    {"QAbstractFileIconProvider", "Unknown", "Άγνωστο"},

    // Context menus of the edit fields, spin boxes and scroll bars inside these dialogs.
    {"QLineEdit", "&Undo", "&Αναίρεση"},
    {"QLineEdit", "&Redo", "Ε&πανάληψη"},
    {"QLineEdit", "Cu&t", "Απο&κοπή"},
    {"QLineEdit", "&Copy", "Αντι&γραφή"},
    {"QLineEdit", "&Paste", "&Επικόλληση"},
    {"QLineEdit", "Delete", "Διαγραφή"},
    {"QLineEdit", "Select All", "Επιλογή όλων"},
    {"QWidgetTextControl", "&Undo", "&Αναίρεση"},
    {"QWidgetTextControl", "&Redo", "Ε&πανάληψη"},
    {"QWidgetTextControl", "Cu&t", "Απο&κοπή"},
    {"QWidgetTextControl", "&Copy", "Αντι&γραφή"},
    {"QWidgetTextControl", "Copy &Link Location", "Αντιγραφή θέσης &συνδέσμου"},
    {"QWidgetTextControl", "&Paste", "&Επικόλληση"},
    {"QWidgetTextControl", "Delete", "Διαγραφή"},
    {"QWidgetTextControl", "Select All", "Επιλογή όλων"},
    {"QAbstractSpinBox", "&Select All", "Επιλογή ό&λων"},
    {"QAbstractSpinBox", "&Step up", "Αύξηση &κατά ένα"},
    {"QAbstractSpinBox", "Step &down", "&Μείωση κατά ένα"},
    {"QScrollBar", "Scroll here", "Κύλιση εδώ"},
    {"QScrollBar", "Left edge", "Αριστερό άκρο"},
    {"QScrollBar", "Top", "Αρχή"},
    {"QScrollBar", "Right edge", "Δεξί άκρο"},
    {"QScrollBar", "Bottom", "Τέλος"},
    {"QScrollBar", "Page left", "Μία σελίδα αριστερά"},
    {"QScrollBar", "Page up", "Μία σελίδα πάνω"},
    {"QScrollBar", "Page right", "Μία σελίδα δεξιά"},
    {"QScrollBar", "Page down", "Μία σελίδα κάτω"},
    {"QScrollBar", "Scroll left", "Κύλιση αριστερά"},
    {"QScrollBar", "Scroll up", "Κύλιση πάνω"},
    {"QScrollBar", "Scroll right", "Κύλιση δεξιά"},
    {"QScrollBar", "Scroll down", "Κύλιση κάτω"},
    {"QTabBar", "Scroll Left", "Κύλιση αριστερά"},
    {"QTabBar", "Scroll Right", "Κύλιση δεξιά"},
};

QByteArray keyOf(const char *context, const char *source)
{
    QByteArray key(context);
    key.append('\x04');
    key.append(source);
    return key;
}

const QHash<QByteArray, QString> &table()
{
    static const QHash<QByteArray, QString> built = [] {
        QHash<QByteArray, QString> h;
        h.reserve(int(std::size(kEntries)));
        for (const Entry &e : kEntries)
            h.insert(keyOf(e.context, e.source), QString::fromUtf8(e.greek));
        return h;
    }();
    return built;
}

} // namespace

GreekQtTranslator::GreekQtTranslator(QObject *parent) : QTranslator(parent) {}

QString GreekQtTranslator::translate(const char *context, const char *sourceText, const char * /*disambiguation*/,
                                     int /*n*/) const
{
    if (!context || !sourceText)
        return {};
    const auto it = table().constFind(keyOf(context, sourceText));
    if (it != table().constEnd())
        return *it;
    // Envelope sizes are one word plus Qt's own code ("Envelope C5").
    static constexpr char kEnvelope[] = "Envelope ";
    if (qstrcmp(context, "QPageSize") == 0 && qstrncmp(sourceText, kEnvelope, sizeof kEnvelope - 1) == 0)
        return QStringLiteral("Φάκελος ") + QString::fromUtf8(sourceText + sizeof kEnvelope - 1);
    return {};
}

void GreekQtTranslator::install()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || app->findChild<GreekQtTranslator *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    QCoreApplication::installTranslator(new GreekQtTranslator(app));
}
