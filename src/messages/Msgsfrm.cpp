/*
 * Implements the messages window: a navigation bar, two view buttons on either side of a heading,
 * a read-only text area, and a management menu whose print item runs the print command. showView
 * is the only path that builds and shows a view, and it keeps m_view in step with the screen.
 * Printing calls showView again through a callback, so the printed text is the one just shown. The
 * kind to print is read from the heading, which showView sets before building.
 */
#include "Msgsfrm.h"

#include "DBConnection.h"
#include "MessagesPrintCommands.h"
#include "NavigationBar.h"
#include "PeerNavigation.h"
#include "Prompts.h"
#include "WindowLook.h"
#include "WindowTexts.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>

Msgsfrm::Msgsfrm(DBConnection &db, PeerNavigation &navigation, QWidget *parent)
    : QMainWindow(parent), m_db(db), m_navigation(navigation),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setWindowTitle(WindowTexts::title(PeerWindow::Messages));
    setFont(ArialFont(font()));

    const ManagementMenu management =
        AddManagementMenu(this, m_navigation, {{"Printmsgs", QStringLiteral("Εκτύπωση μηνυμάτων")}}, true);
    Diahirisi = management.Diahirisi;
    Printmsgs = management.items[0];
    Terminateprg = management.Terminateprg;

    buildControls();

    connect(Printmsgs, &QAction::triggered, this, &Msgsfrm::Printmsgs_Click);
    connect(Command4, &QPushButton::clicked, this, &Msgsfrm::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Msgsfrm::Command5_Click);
}

Msgsfrm::~Msgsfrm() = default;

void Msgsfrm::buildControls()
{
    auto *central = new QWidget(this);
    setCentralWidget(central);
    const QFont bold = BoldFont(font());

    const NavigationBar bar = BuildNavigationBar(this, central, PeerWindow::Messages, m_navigation, font(),
                                                 NavigationBar::OwnButton::Disabled);
    Command1 = bar.Command1;
    Command2 = bar.Command2;
    Command3 = bar.Command3;
    Command6 = bar.Command6;

    Line1 = SeparatorLine(central, "Line1");
    // The heading starts as the Latin design text. Form_Load replaces it through showView before
    // the window first appears.
    Label1 = Named(new QLabel(MessageTexts::designHeading(), central), "Label1");
    QFont heading = bold;
    // The heading is 1.3 times the bold size; 8 pt becomes 10.4 pt.
    heading.setPointSizeF(bold.pointSizeF() * 1.3);
    Label1->setFont(heading);
    Label1->setAlignment(Qt::AlignCenter);
    Command4 = Named(new QPushButton(QStringLiteral("Νέα μηνύματα"), central), "Command4");
    Command5 = Named(new QPushButton(QStringLiteral("Αρχείο μηνυμάτων"), central), "Command5");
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
    Line2 = SeparatorLine(central, "Line2");

    Text1 = Named(new QPlainTextEdit(central), "Text1");
    Text1->setReadOnly(true);
    Text1->setFont(bold);
    // No wrapping, so lines appear as built, just as the printed report prints them unwrapped.
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto *top = new QVBoxLayout(central);
    top->addLayout(bar.layout);
    top->addWidget(Line1);
    top->addLayout(views);
    top->addWidget(Line2);
    top->addWidget(Text1, 1);
    resize(900, 700);
}

void Msgsfrm::Form_Load()
{
    // The new view is built before show, so the window first appears with its content.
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
    // The button for the view on screen is disabled and the other one enabled.
    Command4->setEnabled(!fresh);
    Command5->setEnabled(fresh);
    // The heading changes even when the build then fails, so a later print still picks this kind.
    Label1->setText(MessageTexts::heading(kind));
    try {
        m_view = BuildMessagesView(m_db, kind);
    } catch (const std::exception &) {
        // Nothing half-built is left on screen, and both views stay at hand to try again.
        m_view = MessagesView{kind, QString(), true};
        setText(QString(), false);
        Command4->setEnabled(true);
        Command5->setEnabled(true);
        Prompts::current().message(this, WindowTexts::name(PeerWindow::Messages), MessageTexts::viewUnreadable(),
                                   Prompts::Icon::Critical, Prompts::Buttons::Ok);
        return;
    }
    // The empty view's single line is shown centred.
    setText(m_view.text, m_view.empty);
}

void Msgsfrm::setText(const QString &text, bool centred)
{
    QTextOption option = Text1->document()->defaultTextOption();
    option.setAlignment(centred ? Qt::AlignHCenter : Qt::AlignLeft);
    Text1->document()->setDefaultTextOption(option);
    Text1->setPlainText(ScreenText(text));
}

bool Msgsfrm::centred() const
{
    // Tells whether the text is centred by reading back the document's alignment.
    return Text1->document()->defaultTextOption().alignment().testFlag(Qt::AlignHCenter);
}

void Msgsfrm::Printmsgs_Click()
{
    const MessageKind kind = PrintedMessageKind(Label1->text());
    // The callback rebuilds and shows the view, then returns m_view. After a failed build m_view
    // has an empty text, which the print command treats as its cue to stop without printing.
    PrintMessagesReport(m_db, this, *m_printer, kind, [this, kind] {
        showView(kind);
        return m_view;
    });
}

void Msgsfrm::closeEvent(QCloseEvent *event)
{
    HandlePeerClose(this, event, m_navigation);
}

QWidget *MakeMessagesWindow(DBConnection &db, PeerNavigation &navigation)
{
    auto *window = new Msgsfrm(db, navigation);
    // The window is created with no parent. Form_Load builds the first view and shows the window
    // before it is returned.
    window->Form_Load();
    return window;
}
