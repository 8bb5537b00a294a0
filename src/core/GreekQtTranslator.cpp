#include "GreekQtTranslator.h"

#include <QCoreApplication>

GreekQtTranslator::GreekQtTranslator(QObject *parent) : QTranslator(parent)
{
    // Part of the program itself: a build without it fails its tests, not the user.
    if (!load(QStringLiteral(":/translations/qt_el.qm")))
        qWarning("the Greek texts of Qt's dialogs are missing from the program's resources");
}

void GreekQtTranslator::install()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || app->findChild<GreekQtTranslator *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    QCoreApplication::installTranslator(new GreekQtTranslator(app));
}
