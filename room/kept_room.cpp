#include "room/kept_room.h"

#include <string>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "engine/plan_file.h"
#include "render/render_error.h"

namespace tesmoral {

namespace {

// The largest plan with CRLF line ends; anything longer is no kept room.
constexpr qint64 kMaxKeptBytes = qint64(engine::kMaxPlanSide) * (engine::kMaxPlanSide + 2);

QString DataFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

std::optional<engine::FloorPlan> ReadGrid(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.read(kMaxKeptBytes + 1);
    if (bytes.size() > kMaxKeptBytes) return std::nullopt;
    engine::PlanOutcome outcome = engine::ParseFloorPlan(bytes.toStdString(), engine::PlanRules::Sketch);
    if (!outcome.Plan || outcome.Plan->Width == 0 || outcome.Plan->Height == 0) return std::nullopt;
    return std::move(outcome.Plan);
}

}  // namespace

QString KeptRoomPath() { return DataFolder() + QStringLiteral("/kept-room.txt"); }

QString EarlierKeptRoomPath() { return DataFolder() + QStringLiteral("/room.txt"); }

std::optional<engine::FloorPlan> ReadKeptRoom() {
    if (QFile::exists(KeptRoomPath())) return ReadGrid(KeptRoomPath());
    std::optional<engine::FloorPlan> earlier = ReadGrid(EarlierKeptRoomPath());
    if (!earlier) return std::nullopt;
    // That file wrote every empty cell of the whole grid as '.'; read as
    // floor, the sandbox's margins would all be floor.
    for (uint8_t& cell : earlier->Cells) {
        if (cell == uint8_t(engine::PlanCellKind::Floor)) cell = uint8_t(engine::PlanCellKind::Open);
    }
    return earlier;
}

void KeepRoom(const engine::FloorPlan& grid) {
    const QString folder = DataFolder();
    if (!QDir().mkpath(folder)) throw RenderError("Cannot create folder " + QFile::encodeName(folder).toStdString());
    engine::SaveFloorPlan(QFile::encodeName(KeptRoomPath()).toStdString(), grid);
}

}  // namespace tesmoral
