/*
 * Supplies the real programs and functions behind the replaceable members, builds the password
 * dialog and decides whether sudo is worth offering. That decision rests on the account's groups
 * alone; sudo itself is not run.
 */
#include "externaltools.h"

#include "kit/commandrunner.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QStandardPaths>

#include <grp.h>
#include <unistd.h>

#include <vector>

ExternalTools::ExternalTools()
    : mysqldump(QStringLiteral("mysqldump"))
    , terminal(QStringLiteral("gnome-terminal"))
    , dpkgQuery(QStringLiteral("dpkg-query"))
    , application(QStringLiteral("talvomera-laptop"))
    , runner(std::make_shared<ProcessRunner>())
    , password([](const QString& title, const QString& label) {
        const std::unique_ptr<QInputDialog> dialog = passwordDialog(title, label);
        // exec() blocks in a local event loop until the dialog closes. Accepting an empty entry
        // gives the same result as cancelling, and App::updateApp() treats both as giving up.
        return dialog->exec() == QDialog::Accepted ? dialog->textValue() : QString();
    })
    , quit([] { QCoreApplication::quit(); })
    , canUseSudo(&ExternalTools::accountCanUseSudo)
{
}

std::unique_ptr<QInputDialog> ExternalTools::passwordDialog(const QString& title, const QString& label)
{
    auto dialog = std::make_unique<QInputDialog>();
    dialog->setWindowTitle(title);
    dialog->setLabelText(label);
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setTextEchoMode(QLineEdit::Password);
    dialog->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhSensitiveData | Qt::ImhHiddenText | Qt::ImhNoPredictiveText
                                | Qt::ImhNoAutoUppercase);
    return dialog;
}

bool ExternalTools::accountCanUseSudo()
{
    // Comes before the root check, so even root gets false where sudo is not installed.
    if (QStandardPaths::findExecutable(QStringLiteral("sudo")).isEmpty())
        return false;
    if (geteuid() == 0)
        return true;
    // With a size of 0 the call only reports how many groups there are.
    const int count = getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    // A failure returns -1, and the loop then does not run.
    const int read = getgroups(count, groups.data());
    for (int i = 0; i < read; ++i) {
        const group* entry = getgrgid(groups[static_cast<size_t>(i)]);
        // Copied at once, because the next getgrgid() call may overwrite the entry. A group id
        // without an entry gets an empty name, which matches nothing.
        const QString name = entry ? QString::fromLocal8Bit(entry->gr_name) : QString();
        // Debian's and Ubuntu's sudoers admit these groups; the service account is in none.
        if (name == QLatin1String("sudo") || name == QLatin1String("admin") || name == QLatin1String("wheel"))
            return true;
    }
    return false;
}
