#include "externaltools.h"

#include "kit/commandrunner.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QLineEdit>

ExternalTools::ExternalTools()
    : mysqldump(QStringLiteral("mysqldump"))
    , terminal(QStringLiteral("gnome-terminal"))
    , application(QStringLiteral("talvomera-laptop"))
    , runner(std::make_shared<ProcessRunner>())
    , password([](const QString& title, const QString& label) {
        return QInputDialog::getText(nullptr, title, label, QLineEdit::Password, QString());
    })
    , quit([] { QCoreApplication::quit(); })
{
}
