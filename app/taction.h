#pragma once

#include <functional>

#include <QAction>
#include <QString>

namespace tesmoral {

// One entry of the window's action list: a named command or rendering step
// with an enabled state, a category, a hint and one handler. Controls bound
// to an action mirror its enabled state and hint and execute it when chosen.
class TAction : public QAction {
    Q_OBJECT

public:
    TAction(const QString& name, const QString& category, const QString& hint, bool captioned,
            QObject* parent);

    const QString& Category() const { return category_; }
    const QString& Hint() const { return hint_; }

    // The handler, "<name>Execute" of the window.
    std::function<void()> OnExecute;

    // Runs the handler at once, on the calling thread, only while the action
    // is enabled; a disabled action ignores the request. Errors from the
    // handler propagate to the caller.
    void Execute();

private:
    QString category_;
    QString hint_;
};

}  // namespace tesmoral
