/*
 * Reports the laptop's battery from sysfs on a timer and switches Wi-Fi by running network
 * programs one after another, without blocking the event loop. A change starts in `setWifi`, moves
 * on with each `finished` signal of the runner and ends in `finishChangeWifi`, also when a program
 * fails to start. `m_changing` spans the whole chain and keeps a second change, or a swap of the
 * runner, from breaking into it.
 */
#include "laptop.h"

#include <QFile>
#include <QFileInfo>

const QString Laptop::SYSFS_ROOT = QStringLiteral("/sys/class");
const QString Laptop::WIFI_INTERFACE = QStringLiteral("wlp1s0");

namespace {

// Read in this order; the level of the last directory present is the one reported.
const QStringList BATTERY_DIRECTORIES = {QStringLiteral("/power_supply/battary"), QStringLiteral("/power_supply/BAT0"),
                                         QStringLiteral("/power_supply/BAT1")};
const QString IP = QStringLiteral("/sbin/ip");
const QString DHCLIENT = QStringLiteral("/sbin/dhclient");

// Sysfs attribute files hold one line; some drivers pad them with NUL bytes.
QString readAttribute(const QString& path)
{
    // A file that cannot be opened reads as empty text, which callers take as level 0, not
    // charging or not up.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QByteArray text = file.readAll();
    const int end = text.indexOf('\0');
    if (end >= 0)
        text.truncate(end);
    return QString::fromLocal8Bit(text);
}

} // namespace

Laptop::Laptop(QObject* parent)
    : Laptop(SYSFS_ROOT, new ProcessRunner, parent)
{
}

Laptop::Laptop(const QString& sysfsRoot, CommandRunner* runner, QObject* parent)
    : QObject(parent)
    , m_sysfsRoot(sysfsRoot)
    , m_runner(runner)
{
    connectRunner();
    // The first report comes after 3 s unless `updateBatteryState` is called earlier.
    m_batteryTimer.setInterval(3000);
    connect(&m_batteryTimer, &QTimer::timeout, this, &Laptop::updateBatteryState);
    m_batteryTimer.start();
}

bool Laptop::setPlatform(const QString& sysfsRoot, CommandRunner* runner)
{
    // The pending step waits for the old runner's `finished`; deleting that runner would leave the
    // lock held for good.
    if (m_changing)
        return false;
    delete m_runner;
    m_sysfsRoot = sysfsRoot;
    m_runner = runner;
    connectRunner();
    return true;
}

void Laptop::connectRunner()
{
    m_runner->setParent(this);
    connect(m_runner, &CommandRunner::failedToStart, this, &Laptop::abortChangeWifi);
}

void Laptop::updateBatteryState()
{
    // Without a battery directory the report is 100 % and not charging. With several, the last
    // level wins and any charging one counts: 40 % discharging, then 90 % charging gives 90 and
    // true.
    float level = 100;
    bool charge = false;
    for (const QString& directory : BATTERY_DIRECTORIES) {
        const QString path = m_sysfsRoot + directory;
        if (!QFileInfo(path).isDir())
            continue;
        const BatteryState state = getBatteryState(path);
        level = state.level;
        charge = charge || state.charge;
    }
    emit batteryStateChanged(level, charge);
}

Laptop::BatteryState Laptop::getBatteryState(const QString& path) const
{
    BatteryState state;
    const QString capacity = path + QStringLiteral("/capacity");
    const QString status = path + QStringLiteral("/status");
    // A directory lacking either file yields the defaults, level 0 and not charging.
    if (!QFileInfo::exists(capacity) || !QFileInfo::exists(status))
        return state;
    // Eight characters cut off the line end and still tell the states apart: "Discharging" becomes
    // "Discharg" and "Not charging" becomes "Not char".
    state.charge = readAttribute(status).left(8).compare(QLatin1String("Charging"), Qt::CaseInsensitive) == 0;
    // Text that is not a number gives 0.
    state.level = float(readAttribute(capacity).trimmed().toUInt());
    return state;
}

bool Laptop::wifiState() const
{
    const QString path = m_sysfsRoot + QStringLiteral("/net/") + WIFI_INTERFACE + QStringLiteral("/operstate");
    if (!QFileInfo::exists(path))
        return false;
    // Two characters drop the line end; "down" becomes "do" and "unknown" becomes "un", so neither
    // passes for up.
    return readAttribute(path).left(2).compare(QLatin1String("up"), Qt::CaseInsensitive) == 0;
}

// The change is a chain of programs on the one runner: each step's slot takes itself off the
// runner's `finished` and puts the next step on, so every step runs once. Exit codes are not
// looked at; the state read at the end is what gets reported.
void Laptop::setWifi(bool state)
{
    if (m_changing)
        return;
    // Set before the first program starts, because `abortChangeWifi` ignores failures while it is
    // false.
    m_changing = true;
    emit lockChanged(true);
    // Switching on runs three programs: link up, release of the old address lease, request for a
    // new one. Switching off needs only the first.
    runStep(state ? &Laptop::releaseDhclient : &Laptop::finishChangeWifi, IP,
            {QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("dev"), WIFI_INTERFACE,
             state ? QStringLiteral("up") : QStringLiteral("down")});
}

void Laptop::releaseDhclient(int)
{
    // Left connected, this slot would run again when the next program ends.
    disconnect(m_runner, &CommandRunner::finished, this, &Laptop::releaseDhclient);
    runStep(&Laptop::runDhclient, DHCLIENT, {QStringLiteral("-r"), WIFI_INTERFACE});
}

void Laptop::runDhclient(int)
{
    disconnect(m_runner, &CommandRunner::finished, this, &Laptop::runDhclient);
    runStep(&Laptop::finishChangeWifi, DHCLIENT, {WIFI_INTERFACE});
}

void Laptop::finishChangeWifi(int)
{
    disconnect(m_runner, &CommandRunner::finished, this, &Laptop::finishChangeWifi);
    // Cleared before the signals, so a slot may start another change at once.
    m_changing = false;
    emit lockChanged(false);
    emit wifiStateChanged(wifiState());
}

void Laptop::runStep(void (Laptop::*next)(int), const QString& program, const QStringList& arguments)
{
    // Connected before the start, so that even a program ending at once is noticed.
    connect(m_runner, &CommandRunner::finished, this, next);
    m_runner->start(program, arguments);
}

// A program of the chain that does not start ends the chain there, as its last step would.
void Laptop::abortChangeWifi(const QString& program)
{
    if (!m_changing)
        return;
    // Takes off whichever step is waiting, as it is not known here which program failed;
    // `failedToStart` stays connected for later changes.
    disconnect(m_runner, &CommandRunner::finished, this, nullptr);
    emit errorHappend(tr("Cannot start the program %1.").arg(program));
    finishChangeWifi(-1);
}

void Laptop::poweroff()
{
    const QString program = QStringLiteral("systemctl");
    // A failed start is read from the return value, so this stays outside the Wi-Fi chain and does
    // not touch its lock.
    if (!m_runner->startDetached(program, {QStringLiteral("poweroff")}))
        emit errorHappend(tr("Cannot start the program %1.").arg(program));
}
