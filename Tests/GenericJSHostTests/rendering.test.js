"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { h, api, React, startCommand } = require("./support");

const { List, Grid, Detail, Form, ActionPanel, Action, Icon, Color, Image } = api;

test("each component maps to its document", async (t) => {
  const cases = [
    {
      name: "a list with sections, accessories, detail and empty view",
      command: () =>
        h(List, { isShowingDetail: true, searchBarPlaceholder: "Find" },
          h(List.Section, { title: "Mail", subtitle: "2" },
            h(List.Item, {
              key: "inbox",
              title: { value: "Inbox" },
              subtitle: "12 new",
              keywords: ["mail"],
              icon: { source: Icon.Folder, tintColor: Color.Blue, mask: Image.Mask.Circle },
              accessories: [{ text: { value: "new", color: Color.Green } }, { tag: "work" }, { date: new Date(0) }, { icon: "https://example.com/a.png" }],
              detail: h(List.Item.Detail, { markdown: "# Inbox", metadata: h(List.Item.Detail.Metadata, null, h(List.Item.Detail.Metadata.Label, { title: "Unread", text: "12" })) }),
            })),
          h(List.EmptyView, { title: "Nothing", description: "No mail" })),
      surface: {
        type: "list",
        list: {
          isLoading: false, isShowingDetail: true, searchPlaceholder: "Find", emptyTitle: "Nothing", emptyDescription: "No mail",
          items: [{
            id: "inbox", section: "Mail", sectionSubtitle: "2", title: "Inbox", subtitle: "12 new", keywords: ["mail"],
            icon: "folder", iconTint: "blue", iconMask: "circle",
            accessories: [{ text: "new", textTint: "green" }, { text: "work" }, { date: { millisecondsSince1970: 0 } }, { icon: "https://example.com/a.png" }],
            detail: { markdown: "# Inbox", isLoading: false, metadata: [{ title: "Unread", value: "12", kind: "label" }], actions: [] },
            actions: [],
          }],
        },
      },
    },
    {
      name: "a grid shown as a list whose content is the icon",
      command: () => h(Grid, { isLoading: true }, h(Grid.Section, { title: "Cats" }, h(Grid.Item, { key: "tom", title: "Tom", content: "/pictures/tom.png" }))),
      surface: {
        type: "list",
        list: { isLoading: true, isShowingDetail: false, items: [{ id: "tom", section: "Cats", title: "Tom", keywords: [], icon: "/pictures/tom.png", accessories: [], actions: [] }] },
      },
    },
    {
      name: "a detail with every kind of metadata",
      command: () =>
        h(Detail, {
          navigationTitle: "Weather",
          markdown: "Sunny",
          metadata: h(Detail.Metadata, null,
            h(Detail.Metadata.Label, { title: "Wind", text: { value: "5 km/h", color: Color.Red }, icon: Icon.Globe }),
            h(Detail.Metadata.Link, { title: "Source", text: "Met Office", target: "https://example.com" }),
            h(Detail.Metadata.TagList, { title: "Tags" }, h(Detail.Metadata.TagList.Item, { text: "warm", color: Color.Orange }), h(Detail.Metadata.TagList.Item, { text: "dry" })),
            h(Detail.Metadata.Separator)),
        }),
      surface: {
        type: "detail",
        detail: {
          title: "Weather", markdown: "Sunny", isLoading: false,
          metadata: [
            { title: "Wind", value: "5 km/h", kind: "label", valueTint: "red", icon: "globe" },
            { title: "Source", value: "Met Office", kind: "link", target: "https://example.com" },
            { title: "Tags", value: "warm, dry", values: ["warm", "dry"], kind: "tag", valueTint: "orange" },
            { title: "", value: "", kind: "separator" },
          ],
          actions: [],
        },
      },
    },
    {
      name: "a form with every field",
      command: () =>
        h(Form, { navigationTitle: "New", actions: h(ActionPanel, null, h(Action.SubmitForm, { title: "Create" })) },
          h(Form.TextField, { id: "name", title: "Name", placeholder: "Who", defaultValue: "Ada", info: "Your full name" }),
          h(Form.TextArea, { id: "notes", title: "Notes", error: "Too short" }),
          h(Form.PasswordField, { id: "secret", title: "Secret" }),
          h(Form.Checkbox, { id: "urgent", title: "Priority", label: "Urgent", defaultValue: true }),
          h(Form.Dropdown, { id: "size", title: "Size" }, h(Form.Dropdown.Section, null, h(Form.Dropdown.Item, { value: "s", title: "Small", icon: "circle" }), h(Form.Dropdown.Item, { value: "l", title: "Large" }))),
          h(Form.DatePicker, { id: "due", title: "Due", type: Form.DatePicker.Type.Date, defaultValue: new Date(Date.UTC(2026, 2, 4, 5, 6, 7, 890)) }),
          h(Form.DatePicker, { id: "at", title: "At" }),
          h(Form.TagPicker, { id: "tags", title: "Tags", defaultValue: ["a"] }, h(Form.TagPicker.Item, { value: "a", title: "A" })),
          h(Form.FilePicker, { id: "files", title: "Files" }),
          h(Form.Description, { title: "About", text: "Fill it in" }),
          h(Form.Separator)),
      surface: {
        type: "form",
        form: {
          title: "New",
          fields: [
            { id: "name", title: "Name", kind: "textfield", placeholder: "Who", value: "Ada", options: [], info: "Your full name" },
            { id: "notes", title: "Notes", kind: "textarea", options: [], error: "Too short" },
            { id: "secret", title: "Secret", kind: "passwordfield", options: [] },
            { id: "urgent", title: "Priority", kind: "checkbox", placeholder: "Urgent", value: "true", options: [] },
            { id: "size", title: "Size", kind: "dropdown", value: "s", options: [{ title: "Small", value: "s", icon: "circle" }, { title: "Large", value: "l" }] },
            { id: "due", title: "Due", kind: "datepicker", value: "2026-03-04T05:06:07Z", options: [] },
            { id: "at", title: "At", kind: "datetimepicker", options: [] },
            { id: "tags", title: "Tags", kind: "tagpicker", value: "[\"a\"]", options: [{ title: "A", value: "a" }] },
            { id: "files", title: "Files", kind: "filepicker", options: [] },
            { id: "description-9", title: "About", kind: "description", value: "Fill it in", options: [] },
            { id: "separator-10", title: "", kind: "separator", options: [] },
          ],
          submit: { id: "form/0", title: "Create", kind: "submitform" },
          actions: [{ id: "form/0", title: "Create", kind: "submitform" }],
          isLoading: false,
        },
      },
    },
    {
      name: "an empty list offers its empty view as its one row, once loaded",
      command: () =>
        h(List, null,
          h(List.EmptyView, { title: "No countdowns", description: "Add one to start", icon: Icon.Clock,
            actions: h(ActionPanel, null, h(Action, { title: "Add Countdown", onAction: () => {} })) })),
      surface: {
        type: "list",
        list: {
          isLoading: false, isShowingDetail: false, emptyTitle: "No countdowns", emptyDescription: "Add one to start",
          items: [{
            id: "empty-view", title: "No countdowns", subtitle: "Add one to start", keywords: [], icon: "clock", accessories: [],
            actions: [{ id: "empty-view/0", title: "Add Countdown", kind: "action" }],
          }],
        },
      },
    },
    {
      name: "an empty list offers its empty view's actions, then its own",
      command: () =>
        h(List, { actions: h(ActionPanel, null, h(Action, { title: "Import Countdowns", onAction: () => {} })) },
          h(List.EmptyView, { title: "No countdowns", actions: h(ActionPanel, null, h(Action, { title: "Add Countdown", onAction: () => {} })) })),
      surface: {
        type: "list",
        list: {
          isLoading: false, isShowingDetail: false, emptyTitle: "No countdowns",
          items: [{
            id: "empty-view", title: "No countdowns", keywords: [], accessories: [],
            actions: [{ id: "empty-view/0", title: "Add Countdown", kind: "action" }, { id: "list/0", title: "Import Countdowns", kind: "action" }],
          }],
        },
      },
    },
    {
      name: "a grid without an empty view offers its own actions on a row of its own",
      command: () => h(Grid, { actions: h(ActionPanel, null, h(Action, { title: "Add Picture", onAction: () => {} })) }),
      surface: {
        type: "list",
        list: {
          isLoading: false, isShowingDetail: false,
          items: [{ id: "empty-view", title: "No Results", keywords: [], accessories: [], actions: [{ id: "list/0", title: "Add Picture", kind: "action" }] }],
        },
      },
    },
    {
      name: "a list with items keeps its own actions back",
      command: () => h(List, { actions: h(ActionPanel, null, h(Action, { title: "Add Note", onAction: () => {} })) }, h(List.Item, { key: "milk", title: "Buy milk" })),
      surface: {
        type: "list",
        list: { isLoading: false, isShowingDetail: false, items: [{ id: "milk", title: "Buy milk", keywords: [], accessories: [], actions: [] }] },
      },
    },
    {
      name: "an empty list still loading shows no empty view yet",
      command: () => h(List, { isLoading: true }, h(List.EmptyView, { title: "No countdowns" })),
      surface: { type: "list", list: { isLoading: true, isShowingDetail: false, emptyTitle: "No countdowns", items: [] } },
    },
    {
      name: "a view that has rendered nothing yet is a loading list",
      command: () => null,
      surface: { type: "list", list: { isLoading: true, isShowingDetail: false, items: [] } },
    },
  ];
  for (const { name, command, surface } of cases) {
    await t.test(name, async () => {
      const { first } = await startCommand(command);
      assert.deepEqual(first, { surface, effects: [] });
    });
  }
});

test("action panels flatten sections and submenus and map each kind", async () => {
  const panel = h(ActionPanel, null,
    h(ActionPanel.Section, null,
      h(Action.OpenInBrowser, { url: "https://example.com", shortcut: { modifiers: ["cmd"], key: "o" } }),
      h(Action.Open, { title: "Open Notes", target: "/home/notes.txt", application: "org.gnome.TextEditor", icon: Icon.Document })),
    h(ActionPanel.Submenu, { title: "More" },
      h(Action.OpenWith, { path: "/home/a.pdf" }),
      h(Action.ShowInFinder, { path: "/home/a.pdf" }),
      h(Action.CopyToClipboard, { content: { text: "copied" } }),
      h(Action.Paste, { content: "pasted" })),
    h(Action.Push, { title: "Details", target: h(Detail, { markdown: "" }) }),
    h(Action.SubmitForm, { onSubmit: () => {} }),
    h(Action, { title: "Refresh", onAction: () => {} }));
  const { first } = await startCommand(() => h(List, null, h(List.Item, { id: "row", title: "Row", actions: panel })));
  assert.deepEqual(first.surface.list.items[0].actions, [
    { id: "row/0", title: "Open in Browser", kind: "openinbrowser", target: "https://example.com", shortcut: "{\"modifiers\":[\"cmd\"],\"key\":\"o\"}" },
    { id: "row/1", title: "Open Notes", kind: "open", target: "/home/notes.txt", application: "org.gnome.TextEditor", icon: "document" },
    { id: "row/2", title: "Open With", kind: "openwith", target: "/home/a.pdf" },
    { id: "row/3", title: "Show in File Manager", kind: "showinfinder", target: "/home/a.pdf" },
    { id: "row/4", title: "Copy to Clipboard", kind: "copytoclipboard", content: "copied" },
    { id: "row/5", title: "Paste", kind: "paste", content: "pasted" },
    { id: "row/6", title: "Details", kind: "push" },
    { id: "row/7", title: "Submit Form", kind: "submitform" },
    { id: "row/8", title: "Refresh", kind: "action" },
  ]);
});

test("item and action ids follow keys across renders, else positions", async () => {
  let setOrder;
  function Reorders() {
    const [order, setOrderState] = React.useState(["a", "b"]);
    setOrder = setOrderState;
    return h(List, null,
      order.map((name) => h(List.Item, { key: name, title: name.toUpperCase(), actions: h(ActionPanel, null, h(Action, { key: "go", title: "Go" }), h(Action, { title: "Stay" })) })),
      h(List.Item, { title: "Unkeyed" }),
      h(List.Item, { id: "fixed", title: "Own id" }),
      h(List.Item, { id: "fixed", title: "Same id again" }));
  }
  const { session, first } = await startCommand(Reorders);
  const ids = (snapshot) => snapshot.surface.list.items.map((item) => [item.id, item.title, item.actions.map((action) => action.id)]);
  assert.deepEqual(ids(first), [
    ["a", "A", ["a/go", "a/1"]],
    ["b", "B", ["b/go", "b/1"]],
    ["item-2", "Unkeyed", []],
    ["fixed", "Own id", []],
    ["fixed#2", "Same id again", []],
  ]);
  setOrder(["b", "a"]);
  const again = await session.current();
  assert.deepEqual(ids(again).slice(0, 2), [["b", "B", ["b/go", "b/1"]], ["a", "A", ["a/go", "a/1"]]]);
});

test("images name assets, addresses, paths and icons", async () => {
  const { first } = await startCommand(
    () => h(List, null,
      h(List.Item, { id: "asset", title: "asset", icon: "logo.png" }),
      h(List.Item, { id: "escape", title: "escape", icon: "../secret.png" }),
      h(List.Item, { id: "themed", title: "themed", icon: { source: { light: "light.png", dark: "dark.png" }, fallback: Icon.Globe } }),
      h(List.Item, { id: "file", title: "file", icon: { fileIcon: "/home/a.txt" } }),
      h(List.Item, { id: "unknown", title: "unknown", icon: Icon.Star })),
    { assetsPath: "/imports/x/runtime/build/assets" });
  const icons = first.surface.list.items.map(({ id, icon, iconFallback }) => [id, icon, iconFallback]);
  assert.deepEqual(icons, [
    ["asset", "/imports/x/runtime/build/assets/logo.png", undefined],
    ["escape", "../secret.png", undefined],
    ["themed", "/imports/x/runtime/build/assets/dark.png", "globe"],
    ["file", "/home/a.txt", undefined],
    ["unknown", "star", undefined],
  ]);
});
