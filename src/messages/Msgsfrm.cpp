#include "Msgsfrm.h"

#include "AppInfo.h"
#include "DBConnection.h"
#include "PeerNavigation.h"
#include "Prompts.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>

namespace {

QFrame *line(QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

} // namespace

Msgsfrm::Msgsfrm(DBConnection &db, PeerNavigation &navigation, QWidget *parent)
    : QMainWindow(parent), m_db(db), m_navigation(navigation)
{
    setWindowTitle(AppInfo::title() + MessageTexts::windowCaptionSuffix());
    QFont arial = font();
    arial.setFamily(QStringLiteral("Arial"));
    setFont(arial);

    Diahirisi = menuBar()->addMenu(QStringLiteral("Διαχείριση"));
    Printmsgs = Diahirisi->addAction(QStringLiteral("Εκτύπωση μηνυμάτων"));
    Diahirisi->addSeparator();
    Terminateprg = Diahirisi->addAction(QStringLiteral("Έξοδος"));
    Printmsgs->setEnabled(false);

    buildControls();

    connect(Printmsgs, &QAction::triggered, this, [this] {
        if (m_printHandler)
            m_printHandler(*this);
    });
    connect(Terminateprg, &QAction::triggered, this, [this] { ExitFromMenu(this, m_navigation); });
    connect(Command4, &QPushButton::clicked, this, &Msgsfrm::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Msgsfrm::Command5_Click);
    connect(Command1, &QPushButton::clicked, this, [this] { m_navigation.go(this, PeerWindow::Status); });
    connect(Command2, &QPushButton::clicked, this, [this] { m_navigation.go(this, PeerWindow::Records); });
    connect(Command6, &QPushButton::clicked, this, [this] { m_navigation.go(this, PeerWindow::Events); });
}

Msgsfrm::~Msgsfrm() = default;

void Msgsfrm::buildControls()
{
    auto *central = new QWidget(this);
    setCentralWidget(central);
    QFont bold = font();
    bold.setBold(true);

    Command1 = new QPushButton(QStringLiteral("Τρέχουσα κατάσταση"), central);
    Command2 = new QPushButton(QStringLiteral("Αρχείο καταγραφών"), central);
    Command3 = new QPushButton(QStringLiteral("Mηνύματα"), central); // Latin capital M, as the product writes it
    Command6 = new QPushButton(QStringLiteral("Αρχείο συμβάντων"), central);
    auto *nav = new QHBoxLayout;
    for (QPushButton *b : {Command1, Command2, Command3, Command6}) {
        b->setFont(bold);
        b->setMinimumHeight(30);
        nav->addWidget(b, 1);
    }
    Command1->setEnabled(m_navigation.isAvailable(PeerWindow::Status));
    Command2->setEnabled(m_navigation.isAvailable(PeerWindow::Records));
    Command3->setEnabled(false); // this window
    Command6->setEnabled(m_navigation.isAvailable(PeerWindow::Events));

    Line1 = line(central);
    Label1 = new QLabel(MessageTexts::designHeading(), central);
    QFont heading = bold;
    heading.setPointSizeF(bold.pointSizeF() * 1.3);
    Label1->setFont(heading);
    Label1->setAlignment(Qt::AlignCenter);
    Command4 = new QPushButton(QStringLiteral("Νέα μηνύματα"), central);
    Command5 = new QPushButton(QStringLiteral("Αρχείο μηνυμάτων"), central);
    for (QPushButton *b : {Command4, Command5}) {
        b->setFont(bold);
        b->setMinimumHeight(28);
    }
    auto *views = new QHBoxLayout;
    views->addWidget(Command4);
    views->addStretch(1);
    views->addWidget(Label1);
    views->addStretch(1);
    views->addWidget(Command5);
    Line2 = line(central);

    Text1 = new QPlainTextEdit(central);
    Text1->setReadOnly(true);
    Text1->setFont(bold);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto *top = new QVBoxLayout(central);
    top->addLayout(nav);
    top->addWidget(Line1);
    top->addLayout(views);
    top->addWidget(Line2);
    top->addWidget(Text1, 1);
    resize(900, 700);
}

void Msgsfrm::Form_Load()
{
    Command4_Click();
    show();
}

void Msgsfrm::Command4_Click()
{
    showView(MessageKind::New);
}

void Msgsfrm::Command5_Click()
{
    showView(MessageKind::Archived);
}

void Msgsfrm::showView(MessageKind kind)
{
    const bool fresh = kind == MessageKind::New;
    Command4->setEnabled(!fresh);
    Command5->setEnabled(fresh);
    Label1->setText(MessageTexts::heading(kind));
    try {
        m_view = BuildMessagesView(m_db, kind);
    } catch (const std::exception &) {
        // Nothing half-built is left on screen, and both views stay at hand to try again.
        m_view = MessagesView{kind, QString(), true};
        setText(QString(), false);
        Command4->setEnabled(true);
        Command5->setEnabled(true);
        Prompts::current().message(this, MessageTexts::windowTitle(), MessageTexts::viewUnreadable(),
                                   Prompts::Icon::Critical, Prompts::Buttons::Ok);
        return;
    }
    setText(m_view.text, m_view.empty);
}

void Msgsfrm::setText(const QString &text, bool centred)
{
    QTextOption option = Text1->document()->defaultTextOption();
    option.setAlignment(centred ? Qt::AlignHCenter : Qt::AlignLeft);
    Text1->document()->setDefaultTextOption(option);
    // The text box breaks lines at LF; the view keeps CR LF for the printed messages.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Text1->setPlainText(shown);
}

bool Msgsfrm::centred() const
{
    return Text1->document()->defaultTextOption().alignment().testFlag(Qt::AlignHCenter);
}

void Msgsfrm::setPrintHandler(PrintHandler handler)
{
    m_printHandler = std::move(handler);
    Printmsgs->setEnabled(static_cast<bool>(m_printHandler));
}

void Msgsfrm::closeEvent(QCloseEvent *event)
{
    HandlePeerClose(this, event, m_navigation);
}

QWidget *MakeMessagesWindow(DBConnection &db, PeerNavigation &navigation)
{
    auto *window = new Msgsfrm(db, navigation);
    window->Form_Load();
    return window;
}
