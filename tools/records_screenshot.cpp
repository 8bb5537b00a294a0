// Developer tool: the records window on a database file, one point chosen, saved as a picture.
//
//   records-screenshot DATABASE OUT.png [LINE]
//
// Without LINE the point and the screenful of its rows with the most rows outside the limits (both
// colours counting double) are chosen, so the picture shows the row colours.
#include "DBConnection.h"
#include "DbError.h"
#include "PeerNavigation.h"
#include "Recordsfrm.h"

#include <QApplication>
#include <QComboBox>
#include <QPixmap>
#include <QTableView>

#include <cstdio>

namespace {

class StayHere final : public PeerNavigation
{
public:
    bool isAvailable(PeerWindow) const override { return true; }
    void go(QWidget *, PeerWindow) override {}
    bool closingByCode(const QWidget *) const override { return false; }
    void endProgram() override {}
    bool ending() const override { return false; }
};

constexpr int kScreenRows = 25;

struct Screenful {
    int score = -1;
    int firstRow = 0;
};

// The run of kScreenRows rows that shows the most coloured rows, both colours preferred.
Screenful bestScreenful(const RecordsModel &model)
{
    Screenful best;
    for (int first = 0; first == 0 || first + kScreenRows <= model.rowCount(); ++first) {
        int red = 0, blue = 0;
        for (int r = first; r < qMin(first + kScreenRows, model.rowCount()); ++r) {
            red += model.band(r) == RecordBand::AboveMax;
            blue += model.band(r) == RecordBand::BelowMin;
        }
        const int score = red + blue + (red && blue ? red + blue : 0);
        if (score > best.score)
            best = {score, first};
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fputs("usage: records-screenshot DATABASE OUT.png [LINE]\n", stderr);
        return 2;
    }
    DBConnection db;
    try {
        db.open(QString::fromLocal8Bit(argv[1]));
    } catch (const DbError &e) {
        std::fprintf(stderr, "records-screenshot: %s\n", e.what());
        return 1;
    }
    StayHere navigation;
    Recordsfrm window(db, navigation);
    // Some graph window, so that the button shows as it does in the program.
    window.setGraphOpener([](QWidget *, const GraphSelection &) {});
    window.Form_Load();
    auto *select = window.findChild<QComboBox *>(QStringLiteral("SensorSelect"));
    auto *grid = window.findChild<QTableView *>(QStringLiteral("MSFlexGrid1"));
    const auto choose = [&](int line) {
        select->setCurrentIndex(line);
        emit select->activated(line);
    };

    int line = argc > 3 ? std::atoi(argv[3]) : -1;
    if (line < 0) {
        int most = -1;
        for (int i = 0; i < select->count(); ++i) {
            choose(i);
            const int score = bestScreenful(window.recordsModel()).score;
            if (score > most) {
                most = score;
                line = i;
            }
        }
    }
    choose(qBound(0, line, select->count() - 1));
    const Screenful shown = bestScreenful(window.recordsModel());
    if (shown.firstRow > 0)
        grid->scrollTo(grid->model()->index(shown.firstRow, 0), QAbstractItemView::PositionAtTop);
    app.processEvents();
    if (!window.grab().save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "records-screenshot: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%s\n", qPrintable(select->currentText()));
    return 0;
}
