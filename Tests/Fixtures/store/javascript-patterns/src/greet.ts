import { LaunchProps, showHUD } from "@raycast/api";

type Arguments = { name: string; greeting?: string };

export default async function Command(props: LaunchProps<{ arguments: Arguments }>) {
  const { name, greeting } = props.arguments;
  await showHUD(`${greeting || "Hello"}, ${name}!`);
}
