"use strict";

const React = require("react");

// Every component a command renders becomes one node of the host tree, named
// by `type`. Props that hold elements (an item's actions, a detail's metadata)
// are rendered as "slot" children so that their hooks run like any others.
function hostComponent(type, slotNames = [], defaults = {}) {
  function Component(props) {
    const hostProps = { ...defaults };
    const slots = [];
    for (const [name, value] of Object.entries(props)) {
      if (name === "children") {
        continue;
      }
      if (slotNames.includes(name)) {
        if (value !== undefined && value !== null) {
          slots.push(React.createElement("slot", { name, key: `slot:${name}` }, value));
        }
      } else {
        hostProps[name] = value;
      }
    }
    return React.createElement(type, hostProps, props.children, slots);
  }
  Component.displayName = type;
  return Component;
}

function action(kind, defaults = {}) {
  return hostComponent("Action", [], { ...defaults, actionKind: kind });
}

const Action = action("action");
Action.OpenInBrowser = action("openinbrowser", { title: "Open in Browser" });
Action.Open = action("open", { title: "Open" });
Action.OpenWith = action("openwith", { title: "Open With" });
Action.ShowInFinder = action("showinfinder", { title: "Show in File Manager" });
Action.CopyToClipboard = action("copytoclipboard", { title: "Copy to Clipboard" });
Action.Paste = action("paste", { title: "Paste" });
Action.Push = action("push");
Action.SubmitForm = action("submitform", { title: "Submit Form" });
Action.Style = Object.freeze({ Regular: "regular", Destructive: "destructive" });

const ActionPanel = hostComponent("ActionPanel");
ActionPanel.Section = hostComponent("ActionPanel.Section");
ActionPanel.Submenu = hostComponent("ActionPanel.Submenu");

function metadataComponents() {
  const Metadata = hostComponent("Metadata");
  Metadata.Label = hostComponent("Metadata.Label");
  Metadata.Link = hostComponent("Metadata.Link");
  Metadata.TagList = hostComponent("Metadata.TagList");
  Metadata.TagList.Item = hostComponent("Metadata.TagList.Item");
  Metadata.Separator = hostComponent("Metadata.Separator");
  return Metadata;
}

function dropdownComponents() {
  const Dropdown = hostComponent("Dropdown");
  Dropdown.Item = hostComponent("Dropdown.Item");
  Dropdown.Section = hostComponent("Dropdown.Section");
  return Dropdown;
}

const Detail = hostComponent("Detail", ["metadata", "actions"]);
Detail.Metadata = metadataComponents();

const List = hostComponent("List", ["actions", "searchBarAccessory"]);
List.Section = hostComponent("List.Section");
List.Item = hostComponent("List.Item", ["actions", "detail"]);
List.Item.Detail = hostComponent("List.Item.Detail", ["metadata"]);
List.Item.Detail.Metadata = metadataComponents();
List.EmptyView = hostComponent("List.EmptyView", ["actions"]);
List.Dropdown = dropdownComponents();

// A grid is shown as a list: its items' content is their icon.
const Grid = hostComponent("List", ["actions", "searchBarAccessory"]);
Grid.Section = hostComponent("List.Section");
Grid.Item = hostComponent("Grid.Item", ["actions"]);
Grid.EmptyView = hostComponent("List.EmptyView", ["actions"]);
Grid.Dropdown = dropdownComponents();
Grid.Inset = Object.freeze({ Small: "small", Medium: "medium", Large: "large" });
Grid.Fit = Object.freeze({ Contain: "contain", Fill: "fill" });
Grid.ItemSize = Object.freeze({ Small: "small", Medium: "medium", Large: "large" });

function field(kind) {
  return hostComponent("Form.Field", [], { fieldKind: kind });
}

const Form = hostComponent("Form", ["actions", "searchBarAccessory"]);
Form.TextField = field("textfield");
Form.TextArea = field("textarea");
Form.PasswordField = field("passwordfield");
Form.Checkbox = field("checkbox");
Form.Dropdown = field("dropdown");
Form.Dropdown.Item = hostComponent("Dropdown.Item");
Form.Dropdown.Section = hostComponent("Dropdown.Section");
Form.DatePicker = field("datepicker");
Form.DatePicker.Type = Object.freeze({ Date: "date", DateTime: "date_time" });
Form.TagPicker = field("tagpicker");
Form.TagPicker.Item = hostComponent("Dropdown.Item");
Form.FilePicker = field("filepicker");
Form.Description = field("description");
Form.Separator = field("separator");

module.exports = { Action, ActionPanel, Detail, List, Grid, Form };
