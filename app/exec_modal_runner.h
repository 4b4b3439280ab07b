#pragma once

#include "app/modal_runner.h"

namespace tesmoral {

// The real modal showing: the dialog's own nested event loop.
class ExecModalRunner : public ModalRunner {
public:
    int Run(QDialog& dialog) override;
};

}  // namespace tesmoral
