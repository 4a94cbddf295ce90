import { MenuBarExtra } from "@raycast/api";

export default function Command() {
  return (
    <MenuBarExtra title="Tick">
      <MenuBarExtra.Item title="Tock" />
    </MenuBarExtra>
  );
}
