import { LaunchType, LocalStorage, launchCommand } from "@raycast/api";

export default async function Command() {
  await LocalStorage.removeItem("habits");
  await launchCommand({ name: "increment", type: LaunchType.Background, context: { reset: true } });
  await launchCommand({ name: "habits", type: LaunchType.UserInitiated, context: { message: "Started again" } });
}
