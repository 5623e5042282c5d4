/*
 * Holds one program-wide pointer to the context that verdicts consult, set by install() and read
 * through current().
 */
#include "verdictcontext.h"

#include "database/settings.h"

namespace {

VerdictContext* installed = nullptr;

} // namespace

VerdictContext::VerdictContext(Settings* settings, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
{
}

VerdictContext::~VerdictContext()
{
    // A later install() may have put another context in place, and that one must stay.
    if (installed == this)
        installed = nullptr;
}

VerdictContext* VerdictContext::current()
{
    return installed;
}

Settings* VerdictContext::settings() const
{
    return m_settings;
}

void VerdictContext::install()
{
    installed = this;
}
