import { Action, ActionPanel, Detail } from "@raycast/api";
import { usePromise } from "@raycast/utils";
import { execFile } from "node:child_process";
import { promisify } from "node:util";

const run = promisify(execFile);

async function uptime(): Promise<string> {
  const { stdout } = await run("uptime", ["-p"]);
  return stdout.trim();
}

export default function Command() {
  const { data, isLoading } = usePromise(uptime);
  const text = `Uptime: ${data}`;
  return (
    <Detail
      isLoading={isLoading}
      markdown={text}
      actions={
        <ActionPanel>
          <Action.CopyToClipboard title="Copy Uptime" content={text} />
        </ActionPanel>
      }
    />
  );
}
