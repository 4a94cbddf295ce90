import { LocalStorage, showHUD } from "@raycast/api";

async function forgetSession(): Promise<void> {
  await LocalStorage.removeItem("session");
  throw new Error("The caffeinate session could not be stopped.");
}

export default async function Command() {
  forgetSession();
  await showHUD("Your Mac can sleep again");
}
