/*
 * Fills a runtime request's context with raw input and runs it through the codec, the pushed
 * commands, the item detail and the form resolver. Most calls only have to return without
 * throwing. Firmer requirements hold for three results: actions survive being written and read,
 * pushed commands carry ids derived from the item, and a template inserts its value unchanged.
 */
#include "FuzzChecks.hpp"

#include "StoreFeature/Runtimes/RaycastExtensionFormInputResolver.hpp"
#include "StoreFeature/Runtimes/RaycastStaticSurfaceContextCodec.hpp"
#include "StoreFeature/Runtimes/RaycastStaticSurfacePresentations.hpp"

#include <algorithm>

namespace kestrovane::fuzz {
namespace {

// The accepted characters leave out quotes, backslashes, brackets and braces, so such a key can
// stand between the quotes of a template placeholder without ending it early.
bool isPlainKey(std::string_view key) {
    return !key.empty() && key.size() <= 24 && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
               c == '-' || c == ' ';
    });
}

} // namespace

// The fields, cut at NUL: "actionsJSON", "fieldsJSON", "formValuesJSON",
// "pushedItemsJSON", a template, a key and a value.
void checkStaticSurfaceContext(Input input) {
    auto texts = fields(input);
    // Short input is filled up with empty fields, so every index from 0 to 6 can be read.
    texts.resize(7);
    const std::string key(texts[5]);
    const std::string value(texts[6]);
    const ExtensionRuntimeRequest request{
        .runtimeID = "raycast-import-native",
        .itemKind = "static-item-action",
        .itemID = "imp:cmd:item:0",
        .displayName = "Row",
        .action = "open-commands",
        .context = {{"actionsJSON", std::string(texts[0])},
                    {"fieldsJSON", std::string(texts[1])},
                    {"formValuesJSON", std::string(texts[2])},
                    {"pushedItemsJSON", std::string(texts[3])},
                    {"submitTemplate", std::string(texts[4])},
                    {"detailText", value}},
    };

    // The comparison starts from the decoded actions rather than from the input text, because the
    // text may hold things the decoder does not keep. An empty list is exempt from being written
    // and read.
    const auto actions = RaycastStaticSurfaceContextCodec::actions(request);
    require(actions.empty() ||
                RaycastStaticSurfaceContextCodec::actions(
                    {.context = {{"actionsJSON", RaycastStaticSurfaceContextCodec::actionsJSON(actions)}}}) == actions,
            "actions read back as they were written");
    const auto pushed = RaycastStaticSurfacePresentations::pushedCommands(request, request.runtimeID);
    // The expected prefix is the runtime id and the item id joined by a colon, followed by
    // ":pushed:", so it has to follow any change to the request above.
    for (const auto& command : pushed) {
        require(command.id().starts_with("raycast-import-native:imp:cmd:item:0:pushed:"),
                "pushed ids extend the item's");
    }
    (void)RaycastStaticSurfacePresentations::itemDetail(request);

    const auto fieldList = RaycastExtensionFormInputResolver::formFields(request);
    for (const auto& field : fieldList) {
        (void)RaycastExtensionFormInputResolver::promptFor(field, "Form");
        (void)RaycastExtensionFormInputResolver::valueFromAnswer(field, value);
    }
    (void)RaycastExtensionFormInputResolver::formValues(request);
    (void)RaycastExtensionFormInputResolver::renderTemplate(texts[4], {{key, value}});
    (void)RaycastExtensionFormInputResolver::joinedLines(value, key);
    (void)RaycastExtensionFormInputResolver::checkboxValue(value);
    (void)RaycastExtensionFormInputResolver::parseDate(value);

    if (isPlainKey(key)) {
        // With the key "name" and the value "Ann" the template is "<${v['name']}>" and the result
        // "<Ann>". A value that itself looks like a placeholder has to come out as it is, not be
        // expanded a second time.
        const auto rendered =
            RaycastExtensionFormInputResolver::renderTemplate("<${v['" + key + "']}>", {{key, value}});
        require(rendered == "<" + value + ">", "a value is inserted literally");
    }
}

} // namespace kestrovane::fuzz
