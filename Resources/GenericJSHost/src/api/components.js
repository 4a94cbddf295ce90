"use strict";

const { nameMissingMembers } = require("../core/missingNames");
const { hostComponent } = require("../rendering/hostComponents");

// A component namespace (`List`, `Action`, …) names the members it lacks.
function namespace(component, name) {
  return nameMissingMembers(component, name, "capitalised");
}

function action(kind, defaults = {}) {
  return hostComponent("Action", [], { ...defaults, actionKind: kind });
}

const Action = namespace(action("action"), "Action");
Action.OpenInBrowser = action("openinbrowser", { title: "Open in Browser" });
Action.Open = action("open", { title: "Open" });
Action.OpenWith = action("openwith", { title: "Open With" });
Action.ShowInFinder = action("showinfinder", { title: "Show in File Manager" });
Action.CopyToClipboard = action("copytoclipboard", { title: "Copy to Clipboard" });
Action.Paste = action("paste", { title: "Paste" });
Action.Push = action("push");
Action.SubmitForm = action("submitform", { title: "Submit Form" });
Action.Style = Object.freeze({ Regular: "regular", Destructive: "destructive" });

const ActionPanel = namespace(hostComponent("ActionPanel"), "ActionPanel");
ActionPanel.Section = hostComponent("ActionPanel.Section");
ActionPanel.Submenu = hostComponent("ActionPanel.Submenu");
// The older name of `Action`.
ActionPanel.Item = Action;

function metadataComponents(owner) {
  const Metadata = namespace(hostComponent("Metadata"), `${owner}.Metadata`);
  Metadata.Label = hostComponent("Metadata.Label");
  Metadata.Link = hostComponent("Metadata.Link");
  Metadata.TagList = namespace(hostComponent("Metadata.TagList"), `${owner}.Metadata.TagList`);
  Metadata.TagList.Item = hostComponent("Metadata.TagList.Item");
  Metadata.Separator = hostComponent("Metadata.Separator");
  return Metadata;
}

function dropdownComponents(owner) {
  const Dropdown = namespace(hostComponent("Dropdown"), `${owner}.Dropdown`);
  Dropdown.Item = hostComponent("Dropdown.Item");
  Dropdown.Section = hostComponent("Dropdown.Section");
  return Dropdown;
}

const Detail = namespace(hostComponent("Detail", ["metadata", "actions"]), "Detail");
Detail.Metadata = metadataComponents("Detail");

const List = namespace(hostComponent("List", ["actions", "searchBarAccessory"]), "List");
List.Section = hostComponent("List.Section");
List.Item = namespace(hostComponent("List.Item", ["actions", "detail"]), "List.Item");
List.Item.Detail = namespace(hostComponent("List.Item.Detail", ["metadata"]), "List.Item.Detail");
List.Item.Detail.Metadata = metadataComponents("List.Item.Detail");
List.EmptyView = hostComponent("List.EmptyView", ["actions"]);
List.Dropdown = dropdownComponents("List");

// A grid is shown as a list: its items' content is their icon.
const Grid = namespace(hostComponent("List", ["actions", "searchBarAccessory"]), "Grid");
Grid.Section = hostComponent("List.Section");
Grid.Item = namespace(hostComponent("Grid.Item", ["actions"]), "Grid.Item");
Grid.EmptyView = hostComponent("List.EmptyView", ["actions"]);
Grid.Dropdown = dropdownComponents("Grid");
Grid.Inset = Object.freeze({ Small: "small", Medium: "medium", Large: "large" });
Grid.Fit = Object.freeze({ Contain: "contain", Fill: "fill" });
Grid.ItemSize = Object.freeze({ Small: "small", Medium: "medium", Large: "large" });

function field(kind) {
  return hostComponent("Form.Field", [], { fieldKind: kind });
}

const Form = namespace(hostComponent("Form", ["actions", "searchBarAccessory"]), "Form");
Form.TextField = field("textfield");
Form.TextArea = field("textarea");
Form.PasswordField = field("passwordfield");
Form.Checkbox = field("checkbox");
Form.Dropdown = namespace(field("dropdown"), "Form.Dropdown");
Form.Dropdown.Item = hostComponent("Dropdown.Item");
Form.Dropdown.Section = hostComponent("Dropdown.Section");
Form.DatePicker = field("datepicker");
Form.DatePicker.Type = Object.freeze({ Date: "date", DateTime: "date_time" });
Form.TagPicker = namespace(field("tagpicker"), "Form.TagPicker");
Form.TagPicker.Item = hostComponent("Dropdown.Item");
Form.FilePicker = field("filepicker");
Form.Description = field("description");
Form.Separator = field("separator");

module.exports = { Action, ActionPanel, Detail, List, Grid, Form };
