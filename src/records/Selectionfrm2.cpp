/*
 * Builds the modal period dialog: a source list above two rows of day, month, year, hour and
 * minute lists, the first row for the start and the second for the end. answer reads every list as
 * an optional index, with no value where nothing is chosen. RunPeriodProtocol shows the dialog
 * again until JudgePeriodChoices accepts the choices or the user cancels, and AskPeriod runs it
 * over a single dialog.
 */
#include "Selectionfrm2.h"

#include "Prompts.h"
#include "SmallDialogLayout.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Sets the object name and hands the object back, so a widget can be named where it is created.
template <typename T>
T *named(T *object, const QString &name)
{
    object->setObjectName(name);
    return object;
}

// Control arrays are told apart by their element: "DaySelect(0)", "Label2(6)".
QString element(const char *name, std::size_t index)
{
    // For example, name "DaySelect" with index 1 gives "DaySelect(1)".
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

QComboBox *list(QWidget *parent, const char *name, std::size_t index, const QStringList &lines)
{
    auto *box = named(new QComboBox(parent), element(name, index));
    box->addItems(lines);
    box->setMaxVisibleItems(12);
    // A combo box selects its first line when filled; the dialog starts with every field empty.
    box->setCurrentIndex(-1);
    return box;
}

std::optional<int> selected(const QComboBox *box)
{
    const int index = box->currentIndex();
    return index >= 0 ? std::optional<int>(index) : std::nullopt;
}

} // namespace

Selectionfrm2::Selectionfrm2(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Selectionfrm2"));
    setWindowTitle(PeriodTexts::designCaption());
    setModal(true);

    auto *fields = new QWidget(this);
    auto *column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, 0);
    SensorSelect = named(new QComboBox(fields), QStringLiteral("SensorSelect"));
    SensorSelect->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    column->addWidget(SensorSelect);
    auto *grid = new QGridLayout;
    column->addLayout(grid);
    // Row 0 is the start of the period and row 1 its end; answer reads them in the same order.
    addRow(0, fields, grid);
    addRow(1, fields, grid);
    // The cells fill columns 0 to 8, so column 9 takes the spare width and keeps them packed to
    // the left.
    grid->setColumnStretch(9, 1);

    const SmallDialogParts parts = LayOutSmallDialog(this, fields);
    Label1 = named(parts.prompt, QStringLiteral("Label1"));
    cmdOK = named(parts.ok, QStringLiteral("cmdOK"));
    cmdCancel = named(parts.cancel, QStringLiteral("cmdCancel"));
}

// label, day, "/", month, "/", year, hour, ":", minute; created in that order, which is the tab order.
void Selectionfrm2::addRow(std::size_t row, QWidget *parent, QGridLayout *grid)
{
    // Each row owns three separator labels: row 0 uses Label2 0 to 2 and row 1 uses 3 to 5, while
    // the row captions sit at 6 and 7.
    const std::size_t separator = 3 * row;
    const auto label = [&](std::size_t k, const QString &text) {
        return Label2[k] = named(new QLabel(text, parent), element("Label2", k));
    };
    const QList<QWidget *> cells = {
        label(6 + row, row == 0 ? PeriodTexts::fromCaption() : PeriodTexts::toCaption()),
        DaySelect[row] = list(parent, "DaySelect", row, PeriodLists::days()),
        label(separator, QStringLiteral("/")),
        MonthSelect[row] = list(parent, "MonthSelect", row, PeriodLists::months()),
        label(separator + 1, QStringLiteral("/")),
        YearSelect[row] = list(parent, "YearSelect", row, PeriodLists::years()),
        HourSelect[row] = list(parent, "HourSelect", row, PeriodLists::hours()),
        label(separator + 2, QStringLiteral(":")),
        MinuteSelect[row] = list(parent, "MinuteSelect", row, PeriodLists::minutes()),
    };
    // The column is the cell's place in the list, so the order above is also the left-to-right
    // order.
    for (int c = 0; c < cells.size(); ++c)
        grid->addWidget(cells[c], static_cast<int>(row), c);
}

void Selectionfrm2::setCallerTexts(const PeriodCallerTexts &texts)
{
    setWindowTitle(texts.caption);
    Label1->setText(texts.instruction);
}

void Selectionfrm2::setSources(const QStringList &lines, int selectedLine)
{
    SensorSelect->clear();
    SensorSelect->addItems(lines);
    // A line number outside the list falls back to the first line; with no lines at all the index
    // stays -1, and showModal gives no answer.
    SensorSelect->setCurrentIndex(selectedLine >= 0 && selectedLine < lines.size() ? selectedLine : 0);
}

std::optional<PeriodAnswer> Selectionfrm2::showModal()
{
    // A cancelled dialog, or one accepted with no source line, gives no answer.
    if (exec() != QDialog::Accepted || SensorSelect->currentIndex() < 0)
        return std::nullopt;
    return answer();
}

PeriodAnswer Selectionfrm2::answer() const
{
    PeriodAnswer a;
    a.sourceLine = SensorSelect->currentIndex();
    PeriodRowChoice *rows[] = {&a.choices.from, &a.choices.to};
    for (std::size_t r = 0; r < 2; ++r) {
        rows[r]->day = selected(DaySelect[r]);
        rows[r]->month = selected(MonthSelect[r]);
        rows[r]->year = selected(YearSelect[r]);
        rows[r]->hour = selected(HourSelect[r]);
        rows[r]->minute = selected(MinuteSelect[r]);
    }
    return a;
}

std::optional<ChosenPeriod> RunPeriodProtocol(QWidget *parent, const QString &messageTitle, const ShowPeriodDialog &show)
{
    for (;;) {
        const std::optional<PeriodAnswer> answer = show();
        if (!answer)
            return std::nullopt;
        const PeriodVerdict verdict = JudgePeriodChoices(answer->choices);
        if (const auto *period = std::get_if<ReportPeriod>(&verdict))
            return ChosenPeriod{answer->sourceLine, *period};
        // Any verdict that is neither a period nor an unfilled field is reported as an
        // out-of-order period.
        const QString text = std::holds_alternative<PeriodNotFilled>(verdict) ? PeriodTexts::notFilled()
                                                                               : PeriodTexts::outOfOrder();
        // After the message the loop shows the dialog again; with AskPeriod it is the same dialog,
        // so the earlier choices are still in place to correct.
        Prompts::current().message(parent, messageTitle, text, Prompts::Icon::Exclamation, Prompts::Buttons::Ok);
    }
}

std::optional<ChosenPeriod> AskPeriod(QWidget *parent, const QStringList &sourceLines, int selectedLine,
                                      const PeriodCallerTexts &texts)
{
    Selectionfrm2 dialog(parent);
    dialog.setCallerTexts(texts);
    dialog.setSources(sourceLines, selectedLine);
    return RunPeriodProtocol(parent, texts.messageTitle, [&dialog] { return dialog.showModal(); });
}
