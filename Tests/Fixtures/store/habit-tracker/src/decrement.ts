import { LaunchType, launchCommand } from "@raycast/api";

export default async function Command() {
  await launchCommand({ name: "increment", type: LaunchType.Background, context: { delta: -1 } });
}
