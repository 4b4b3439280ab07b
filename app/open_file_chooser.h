#pragma once

#include <optional>

#include <QString>

class QWidget;

namespace tesmoral {

// The open dialog: a modal chooser of one existing BMP file. Behind an
// interface so that tests can answer it without a person.
class OpenFileChooser {
public:
    virtual ~OpenFileChooser() = default;

    // The full path of the chosen file, or nothing when the user cancelled.
    virtual std::optional<QString> Choose(QWidget* parent) = 0;

    // The folder the next showing starts in; empty leaves it to the chooser.
    void SetStartFolder(const QString& folder) { startFolder_ = folder; }
    const QString& StartFolder() const { return startFolder_; }

private:
    QString startFolder_;
};

}  // namespace tesmoral
