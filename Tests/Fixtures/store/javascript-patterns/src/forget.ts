import { Alert, confirmAlert, LocalStorage, showHUD } from "@raycast/api";

export default async function Command() {
  const confirmed = await confirmAlert({
    title: "Forget everything?",
    message: "Every stored value is cleared.",
    primaryAction: { title: "Forget", style: Alert.ActionStyle.Destructive },
  });
  if (!confirmed) {
    await showHUD("Kept everything");
    return;
  }
  await LocalStorage.clear();
  await showHUD("Forgot everything");
}
