#include "app/taction.h"

namespace tesmoral {

TAction::TAction(const QString& name, const QString& category, const QString& hint, bool captioned,
                 QObject* parent)
    : QAction(parent), category_(category), hint_(hint) {
    setObjectName(name);
    // The caption is never shown: bound menu items carry their own captions.
    if (captioned) setText(name);
    setStatusTip(hint);
}

void TAction::Execute() {
    if (!isEnabled() || !OnExecute) return;
    OnExecute();
}

}  // namespace tesmoral
