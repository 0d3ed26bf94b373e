#include "LayerTable.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace layout {
namespace {

// The rows of the design's table, in its order. A folder may use the folders of the rows before
// its own, never those after it; the folders of one row may use each other.
const std::vector<std::vector<std::string>> kLayers = {
    {"engine"},
    {"ad_network"},
    {"foundation", "timing", "common"},
    {"data_service"},
    {"audio", "ui", "ads"},
    {"game/data", "game/screens", "gameplay"},
    {"content"},
    {"app"},
};

// Folders of one row that still may not use each other: the game's models and services use
// neither its screens nor its gameplay.
const std::vector<std::pair<std::string, std::string>> kApartInTheirRow = {
    {"game/data", "game/screens"},
    {"game/data", "gameplay"},
};

// The engine's rooms and the rooms each may use besides itself: rooms use core/ and platform/;
// window/ uses core/ and platform/; render/ may use window/; ui/ may use render/ and tween/;
// core/ uses nothing else.
const std::map<std::string, std::vector<std::string>> kRooms = {
    {"core", {}},
    {"platform", {"core"}},
    {"window", {"core", "platform"}},
    {"physics", {"core", "platform"}},
    {"render", {"core", "platform", "window"}},
    {"audio", {"core", "platform"}},
    {"ui", {"core", "platform", "render", "tween"}},
    {"tween", {"core", "platform"}},
};

bool Under(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// The row of a folder of the table.
size_t RowOf(const std::string& folder) {
  for (size_t row = 0; row < kLayers.size(); ++row) {
    for (const std::string& f : kLayers[row]) {
      if (folder == f || Under(folder, f)) return row;
    }
  }
  return kLayers.size();
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

std::string FolderOf(const std::string& path) {
  if (Under(path, "engine")) {
    const size_t end = path.find('/', 7);
    if (end == std::string::npos) return "";  // straight under engine/, in no room
    const std::string room = path.substr(7, end - 7);
    return kRooms.count(room) ? "engine/" + room : "";
  }
  std::string found;
  for (const auto& row : kLayers) {
    for (const std::string& folder : row) {
      if (Under(path, folder) && folder.size() > found.size()) found = folder;
    }
  }
  return found;
}

std::optional<std::string> Breach(const std::string& file, const std::string& included) {
  const std::string from = FolderOf(file);
  const std::string to = FolderOf(included);
  if (from.empty()) return file + " lies in no folder of the layer table";
  if (to.empty()) return included + " lies in no folder of the layer table";
  if (from == to) return std::nullopt;
  const size_t fromRow = RowOf(from);
  const size_t toRow = RowOf(to);
  if (toRow > fromRow) return from + "/ may not use " + to + "/, a layer after its own";
  if (toRow < fromRow) return std::nullopt;
  if (Under(from, "engine")) {
    const std::string room = from.substr(7);
    if (!Contains(kRooms.at(room), to.substr(7))) return from + "/ may not use " + to + "/, a room it is not given";
    return std::nullopt;
  }
  for (const auto& [user, used] : kApartInTheirRow) {
    if (from == user && to == used) return from + "/ may not use " + to + "/, though they share a row";
  }
  return std::nullopt;
}

}  // namespace layout
