export const extra = "Keep it simple";
export const load = () => fetch("https://quotes.example/api");
