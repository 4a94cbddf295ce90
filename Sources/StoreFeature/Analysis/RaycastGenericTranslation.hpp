#pragma once

#include "StoreFeature/Analysis/RaycastSourceSearch.hpp"
#include "StoreFeature/Analysis/StaticRaycastRemoteJSONList.hpp"
#include "StoreFeature/Analysis/StaticRaycastSurface.hpp"

#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace kestrovane {

// What a command's source declares literally: rows, a detail, a form, or a list
// fetched from one address.
using RaycastGenericTranslation =
    std::variant<std::vector<StaticRaycastItem>, StaticRaycastDetail, StaticRaycastForm, StaticRaycastRemoteJSONList>;

// Turns a simple command's source text into native data the launcher shows
// without running it. The first form found wins, in the order remote list,
// static rows, static detail, static form.
class RaycastGenericTranslator {
public:
    RaycastGenericTranslator();
    explicit RaycastGenericTranslator(std::shared_ptr<const RaycastSourceSearch> search);

    // `sourcePath` is the command's entry point, kept in a remote list's description.
    [[nodiscard]] std::optional<RaycastGenericTranslation> translation(std::string_view sourcePath,
                                                                       std::string_view source) const;

private:
    [[nodiscard]] std::optional<std::string> attributeValue(std::string_view name, std::string_view text) const;
    [[nodiscard]] std::optional<StaticRaycastRemoteJSONList> remoteList(std::string_view sourcePath,
                                                                        std::string_view source) const;
    [[nodiscard]] std::vector<StaticRaycastItem> staticItems(std::string_view source) const;
    [[nodiscard]] std::optional<StaticRaycastDetail> staticDetail(std::string_view source) const;
    [[nodiscard]] std::optional<StaticRaycastForm> staticForm(std::string_view source) const;

    std::shared_ptr<const RaycastSourceSearch> search_;
};

} // namespace kestrovane
