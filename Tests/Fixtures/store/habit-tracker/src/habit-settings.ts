import { openCommandPreferences } from "@raycast/api";

export default async function Command() {
  await openCommandPreferences();
}
