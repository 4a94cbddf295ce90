const md = "# Title";
export default function C() {
  const { data } = useFetch<Item[]>("https://api.example/items");
  return <List><List.Item title="One" subtitle='first' /><Action.Push target={<Detail markdown={md} />} /></List>;
}
<Form><Form.TextField id="q" title="Query" />{environment.assetsPath}</Form> Action.SubmitForm
authorizeUrl: 'https://a.example/auth?x=1', clientId: CLIENT, scope }; OAuthService.github(
