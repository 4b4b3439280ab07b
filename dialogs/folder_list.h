#pragma once

#include <functional>

#include <QListWidget>
#include <QString>

namespace tesmoral {

class MessageBoxes;

// A list of folders: the chain from the root down to the current folder,
// then the current folder's subfolders sorted by name, each line indented by
// its depth. Double-clicking a line (or Enter, see SetEnterOpensFolder) opens
// that folder and rebuilds the list; a single click only highlights a line.
// The current folder's line is drawn in bold.
// It only lists and opens folders; it never runs or changes anything.
class FolderList : public QListWidget {
    Q_OBJECT

public:
    static constexpr int kLineHeight = 16;
    static constexpr int kPathRole = Qt::UserRole;

    // Starts at the process's working directory. boxes reports folders that
    // cannot be opened.
    explicit FolderList(MessageBoxes& boxes, QWidget* parent = nullptr);

    // Absolute, without a trailing separator except for the root "/".
    const QString& CurrentFolder() const { return current_; }

    // Makes path (absolute, or relative to the working directory) the current
    // folder and rebuilds the list. A folder that cannot be read is reported
    // through the error box and the list stays as it was; returns false then.
    bool OpenFolder(const QString& path);

    // Opens the folder of the highlighted line, if a line is highlighted.
    void OpenHighlighted();

    // The folder that line row stands for.
    QString LinePath(int row) const;

    // Decides whether Enter opens the highlighted folder (true, the default)
    // or is left to the window (false), asked at each key press.
    void SetEnterOpensFolder(std::function<bool()> enterOpens) { enterOpens_ = std::move(enterOpens); }

signals:
    void FolderOpened(const QString& folder);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Rebuild(const QString& folder, const QStringList& subfolders);
    void AddLine(const QString& text, const QString& path, int level, const QIcon& icon);

    MessageBoxes& boxes_;
    QString current_;
    std::function<bool()> enterOpens_;
};

}  // namespace tesmoral
