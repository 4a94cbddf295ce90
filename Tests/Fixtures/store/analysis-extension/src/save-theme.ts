import { LocalStorage, showHUD } from "@raycast/api";

export default async function Command() {
  await LocalStorage.setItem("theme", "dark");
  await showHUD("Saved");
}
