#include "resources/resources.h"

#include <mutex>

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE declares the rcc init function in the namespace it is used
// in, so it must be called outside any namespace.
static void RegisterCompiledResources() {
    Q_INIT_RESOURCE(tesmoral);
}

namespace tesmoral {

void InitResources() {
    static std::once_flag once;
    std::call_once(once, RegisterCompiledResources);
}

}  // namespace tesmoral
