import { copyTextToClipboard, showToast, ToastStyle } from "@raycast/api";

export default async function Command() {
  await copyTextToClipboard("written the old way");
  await showToast(ToastStyle.Success, "Copied", "with the names of old");
}
