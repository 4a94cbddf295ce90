"use strict";

const { iconFields, colorName } = require("./iconFields");
const { textFromValue } = require("./formValueText");

// Turns a rendered view (the host tree) into the surface the launcher shows,
// and remembers which node each action id and form field came from.

function plainChildren(node) {
  return node.children.filter((child) => child.type !== "slot");
}

function slotChildren(node, name) {
  const slot = node.children.find((child) => child.type === "slot" && child.props.name === name);
  return slot ? slot.children : [];
}

// Every node of `types` below `nodes`, in order, looking through wrappers.
function collect(nodes, types, into = []) {
  for (const node of nodes) {
    if (types.includes(node.type)) {
      into.push(node);
    } else {
      collect(node.children, types, into);
    }
  }
  return into;
}

// A list's items in order, each with the section it is in.
function listItems(nodes, section = undefined, into = []) {
  for (const node of nodes) {
    if (node.type === "List.Item" || node.type === "Grid.Item") {
      into.push({ itemNode: node, section });
    } else if (node.type !== "slot") {
      const inner = node.type === "List.Section" ? { title: textOf(node.props.title), subtitle: textOf(node.props.subtitle) } : section;
      listItems(node.children, inner, into);
    }
  }
  return into;
}

function textOf(value) {
  if (value === undefined || value === null) {
    return undefined;
  }
  if (typeof value === "object" && !(value instanceof Date)) {
    return value.value === undefined || value.value === null ? undefined : String(value.value);
  }
  return String(value);
}

function tintOf(value) {
  return value !== null && typeof value === "object" ? colorName(value.color) : undefined;
}

function assign(target, key, value) {
  if (value !== undefined) {
    target[key] = value;
  }
}

// Ids are the command's own (an "id" prop or a React key) or positions; the
// first of two equal ids keeps it, later ones get a suffix.
class IdSpace {
  constructor() {
    this.taken = new Set();
  }

  claim(id) {
    let unique = id;
    for (let n = 2; this.taken.has(unique); n += 1) {
      unique = `${id}#${n}`;
    }
    this.taken.add(unique);
    return unique;
  }
}

function applicationText(application) {
  if (application === undefined || application === null) {
    return undefined;
  }
  return typeof application === "string" ? application : (application.path ?? application.name);
}

function actionTarget(props) {
  switch (props.actionKind) {
    case "openinbrowser":
      return textOf(props.url);
    case "open":
      return textOf(props.target);
    case "openwith":
    case "showinfinder":
      return textOf(props.path);
    default:
      return undefined;
  }
}

function contentText(content) {
  if (content === undefined || content === null) {
    return undefined;
  }
  if (typeof content === "object") {
    return textOf(content.text ?? content.file ?? content.html);
  }
  return String(content);
}

// A password is never written to disk for the next run; every other field may keep its value.
function storesValues(kind) {
  return kind !== "passwordfield" && kind !== "description" && kind !== "separator";
}

// Used where a list's pagination does not say how many items a page holds.
const defaultPageSize = 50;

// What the launcher needs of a list's paging: whether there is more and how
// many items a page brings. Loading the next page is the reserved load-more action.
function paginationRecord(pagination) {
  if (pagination === null || typeof pagination !== "object") {
    return undefined;
  }
  const pageSize = Number(pagination.pageSize);
  return { hasMore: Boolean(pagination.hasMore), pageSize: Number.isInteger(pageSize) && pageSize > 0 ? pageSize : defaultPageSize };
}

// A list matches the search text itself when it turns filtering off, or hears
// the text without asking for filtering: its items are then shown as they come.
function commandFiltersItself(props) {
  const unset = props.filtering === undefined || props.filtering === null;
  return props.filtering === false || (typeof props.onSearchTextChange === "function" && unset);
}

class DocumentBuilder {
  constructor(assetsPath) {
    this.assetsPath = assetsPath;
    this.ids = new IdSpace();
    this.actions = new Map();
    this.fields = [];
    this.dropdown = undefined;
    this.list = undefined;
    this.form = undefined;
  }

  icon(image) {
    return iconFields(image, this.assetsPath);
  }

  action(node, id) {
    const { props } = node;
    const record = { id, title: textOf(props.title) ?? "", kind: props.actionKind };
    assign(record, "target", actionTarget(props));
    assign(record, "application", applicationText(props.application));
    assign(record, "content", props.actionKind === "copytoclipboard" || props.actionKind === "paste" ? contentText(props.content) : undefined);
    assign(record, "style", props.style === "destructive" ? "destructive" : undefined);
    if (props.shortcut && typeof props.shortcut === "object") {
      record.shortcut = JSON.stringify(props.shortcut);
    }
    Object.assign(record, this.icon(props.icon));
    this.actions.set(id, { node, record });
    return record;
  }

  // The actions of a panel, sections and submenus flattened in panel order.
  actionList(nodes, owner) {
    return collect(nodes, ["Action"]).map((node, index) => this.action(node, this.ids.claim(`${owner}/${node.key ?? index}`)));
  }

  metadata(nodes) {
    return collect(nodes, ["Metadata.Label", "Metadata.Link", "Metadata.TagList", "Metadata.Separator"]).map((node) => {
      const { props } = node;
      switch (node.type) {
        case "Metadata.Link":
          return { title: textOf(props.title) ?? "", value: textOf(props.text) ?? "", kind: "link", ...(props.target ? { target: String(props.target) } : {}) };
        case "Metadata.TagList": {
          const tags = collect(node.children, ["Metadata.TagList.Item"]);
          const values = tags.map((tag) => textOf(tag.props.text) ?? "");
          const entry = { title: textOf(props.title) ?? "", value: values.join(", "), values, kind: "tag" };
          assign(entry, "valueTint", tags.length > 0 ? colorName(tags[0].props.color) : undefined);
          return entry;
        }
        case "Metadata.Separator":
          return { title: "", value: "", kind: "separator" };
        default: {
          const entry = { title: textOf(props.title) ?? "", value: textOf(props.text) ?? "", kind: "label" };
          assign(entry, "valueTint", tintOf(props.text));
          return Object.assign(entry, this.icon(props.icon));
        }
      }
    });
  }

  detailRecord(node, owner, withActions) {
    const { props } = node;
    const detail = {};
    assign(detail, "title", textOf(props.navigationTitle));
    detail.markdown = textOf(props.markdown) ?? "";
    detail.isLoading = Boolean(props.isLoading);
    detail.metadata = this.metadata(slotChildren(node, "metadata"));
    detail.actions = withActions ? this.actionList(slotChildren(node, "actions"), owner) : [];
    return detail;
  }

  accessory(accessory) {
    const record = {};
    const text = accessory.text ?? accessory.tag;
    assign(record, "text", textOf(text));
    assign(record, "textTint", tintOf(text));
    const date = accessory.date instanceof Date ? accessory.date : accessory.date?.value;
    if (date instanceof Date && !Number.isNaN(date.getTime())) {
      record.date = { millisecondsSince1970: date.getTime() };
      assign(record, "textTint", tintOf(accessory.date));
    }
    return Object.assign(record, this.icon(accessory.icon));
  }

  item(node, position, section) {
    const { props } = node;
    const id = this.ids.claim(textOf(props.id) ?? node.key ?? `item-${position}`);
    const item = { id };
    assign(item, "section", section?.title);
    assign(item, "sectionSubtitle", section?.subtitle);
    item.title = textOf(props.title) ?? "";
    assign(item, "subtitle", textOf(props.subtitle));
    item.keywords = Array.isArray(props.keywords) ? props.keywords.map(String) : [];
    assign(item, "accessory", textOf(props.accessoryTitle));
    Object.assign(item, this.icon(node.type === "Grid.Item" ? (props.content?.value ?? props.content) : props.icon));
    const accessories = node.type === "Grid.Item" ? (props.accessory ? [props.accessory] : []) : (props.accessories ?? []);
    item.accessories = accessories.filter((entry) => entry && typeof entry === "object").map((entry) => this.accessory(entry));
    const detail = collect(slotChildren(node, "detail"), ["List.Item.Detail"])[0];
    if (detail) {
      item.detail = this.detailRecord(detail, id, false);
    }
    item.actions = this.actionList(slotChildren(node, "actions"), id);
    return item;
  }

  // The search bar's dropdown: its choices become actions of every item.
  dropdownChoices(listNode, state) {
    const node = collect(slotChildren(listNode, "searchBarAccessory"), ["Dropdown"])[0];
    if (!node) {
      return [];
    }
    const options = collect(node.children, ["Dropdown.Item"]).map((option) => ({
      title: textOf(option.props.title) ?? "",
      value: textOf(option.props.value) ?? "",
      icon: option.props.icon,
    }));
    const selected = textOf(node.props.value) ?? state.dropdownValue ?? textOf(node.props.defaultValue) ?? options[0]?.value;
    this.dropdown = { node, selected, options };
    return options.map((option) => {
      const id = `dropdown/${option.value}`;
      const record = { id, title: option.title, kind: "action", ...this.icon(option.icon) };
      this.actions.set(id, { node, record, dropdownValue: option.value });
      return record;
    });
  }

  listSurface(node, state) {
    const { props } = node;
    this.list = node;
    const placed = listItems(plainChildren(node));
    const choices = this.dropdownChoices(node, state);
    let items = placed.map(({ itemNode, section }, position) => this.item(itemNode, position, section));
    const query = (state.searchText ?? "").trim().toLocaleLowerCase();
    const filtersItself = commandFiltersItself(props);
    if (!filtersItself && query !== "") {
      items = items.filter((item) => [item.title, ...item.keywords].some((word) => word.toLocaleLowerCase().includes(query)));
    }
    for (const item of items) {
      item.actions.push(...choices);
    }
    const list = { isLoading: Boolean(props.isLoading), isShowingDetail: Boolean(props.isShowingDetail) };
    assign(list, "pagination", paginationRecord(props.pagination));
    assign(list, "filtering", filtersItself ? false : undefined);
    assign(list, "searchPlaceholder", textOf(props.searchBarPlaceholder));
    const empty = collect(plainChildren(node), ["List.EmptyView"])[0];
    assign(list, "emptyTitle", textOf(empty?.props.title));
    assign(list, "emptyDescription", textOf(empty?.props.description));
    const isEmpty = items.length === 0 && !list.isLoading;
    // The list's own actions are the ones it offers while it has no items.
    const ownActions = isEmpty ? this.actionList(slotChildren(node, "actions"), "list") : [];
    list.items = isEmpty && (empty || ownActions.length > 0) ? [this.emptyViewItem(empty, ownActions)] : items;
    return { type: "list", list };
  }

  // A list with nothing to show offers its empty view as its one row, so that its
  // text shows and its actions, then the list's own, run from Return and the
  // action palette. A list without an empty view shows "No Results" there.
  emptyViewItem(node, listActions) {
    const props = node?.props ?? {};
    const id = this.ids.claim(textOf(props.id) ?? "empty-view");
    const item = { id, title: node ? (textOf(props.title) ?? "") : "No Results" };
    assign(item, "subtitle", textOf(props.description));
    item.keywords = [];
    Object.assign(item, this.icon(props.icon));
    item.accessories = [];
    item.actions = [...(node ? this.actionList(slotChildren(node, "actions"), id) : []), ...listActions];
    return item;
  }

  field(node, position, state) {
    const { props } = node;
    const kind = props.fieldKind === "datepicker" && props.type !== "date" ? "datetimepicker" : props.fieldKind;
    const id = this.ids.claim(textOf(props.id) ?? `${kind}-${position}`);
    const stored = props.storeValue && storesValues(kind) ? state.storedFormValues?.[id] : undefined;
    const options = collect(node.children, ["Dropdown.Item"]).map((option) => {
      const record = { title: textOf(option.props.title) ?? "", value: textOf(option.props.value) ?? "" };
      assign(record, "icon", typeof option.props.icon === "string" ? option.props.icon : undefined);
      return record;
    });
    let value;
    if (kind === "description") {
      value = textOf(props.text);
    } else if (kind !== "separator") {
      const controlled = props.value !== undefined ? textFromValue(kind, props.value) : undefined;
      value = controlled ?? state.formValues[id] ?? stored ?? textFromValue(kind, props.defaultValue);
      if (value === undefined && kind === "dropdown") {
        value = options[0]?.value;
      }
    }
    this.fields.push({ id, kind, node, text: value, storesValue: Boolean(props.storeValue) && storesValues(kind) });
    const field = { id, title: textOf(props.title) ?? "", kind };
    // A checkbox's label is the text beside its box; its title, the label column's.
    assign(field, "placeholder", textOf(kind === "checkbox" ? props.label : props.placeholder));
    assign(field, "value", value);
    field.options = options;
    assign(field, "error", textOf(props.error));
    assign(field, "info", textOf(props.info));
    return field;
  }

  formSurface(node, state) {
    const { props } = node;
    this.form = node;
    const fields = collect(plainChildren(node), ["Form.Field"]).map((fieldNode, position) => this.field(fieldNode, position, state));
    const actions = this.actionList(slotChildren(node, "actions"), "form");
    const form = {};
    assign(form, "title", textOf(props.navigationTitle));
    form.fields = fields;
    // The first action of any kind is the one Return runs.
    assign(form, "submit", actions[0]);
    form.actions = actions;
    form.isLoading = Boolean(props.isLoading);
    return { type: "form", form };
  }

  surface(nodes, state) {
    const root = collect(nodes, ["List", "Detail", "Form"])[0];
    switch (root?.type) {
      case "List":
        return this.listSurface(root, state);
      case "Detail":
        return { type: "detail", detail: this.detailRecord(root, "detail", true) };
      case "Form":
        return this.formSurface(root, state);
      default:
        // Nothing rendered yet: a loading list, read again until content comes.
        return { type: "list", list: { isLoading: true, isShowingDetail: false, items: [] } };
    }
  }
}

// The surface of a view's top nodes with what it was built from.
function buildDocument(nodes, state, assetsPath) {
  const builder = new DocumentBuilder(assetsPath);
  const surface = builder.surface(nodes, state);
  return {
    surface,
    actions: builder.actions,
    fields: builder.fields,
    dropdown: builder.dropdown,
    list: builder.list,
    form: builder.form,
  };
}

module.exports = { buildDocument };
